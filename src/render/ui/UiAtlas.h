// A few textures (pages) holding the UI's pictures (boxes, icons, glyph pages, portraits drawn by
// cameras, plain white), so a screen of panels, icons and text draws in a few draws instead of
// one per change of picture: the software renderer pays for every draw.
//
//   UiAtlas atlas;
//   atlas.BeginFrame();                       // once a frame, before the first Place
//   Vector4 st;
//   int page;
//   if (atlas.Place(texture, st, page)) uv = uv * Vector2(st) + Vector2(st.z, st.w);
//   atlas.Flush();                            // once a frame, after the last Place
//   glBindTexture(GL_TEXTURE_2D, atlas.texture(page));
//
// Each picture gets its own rectangle with a border of copied edge pixels (the opposite edge
// for repeating pictures), so bilinear filtering at its edges reads what it read alone. A
// picture is copied again when its version changes, once, at the Flush before the draw; a
// render target (a camera's picture) is copied on the GPU after each time a camera has drawn
// into it. Point-filtered pictures and those larger than half a page's height stay out (Place
// says false). Rectangles are packed bottom-left on a skyline, so pictures of very different
// heights share a page. Pages are made as they are needed, up to kMaxPages. A picture nobody
// else holds any more is let go; when all pages are full and some were, the next frame starts
// again from empty.
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace td {

// Bottom-left packing of rectangles on a skyline: the top of what is taken, as spans from left
// to right. Each rectangle goes where its top ends lowest (leftmost of equals).
class Skyline {
public:
    void Clear(int width, int height);
    // False when w x h fits nowhere.
    bool Allocate(int w, int h, int& x, int& y);

private:
    struct Span {
        int x, y, w;
    };
    std::vector<Span> spans_;
    int width_ = 0, height_ = 0;
};

class UiAtlas {
public:
    // Pages are 4096 square where the GL allows textures twice that size (one page then holds
    // every picture of a screen), else 4096 x 2048 or 2048 square.
    int width() const { return width_; }
    int height() const { return height_; }
    static constexpr int kBorder = 2;
    static constexpr int kMaxPages = 4;

    ~UiAtlas();
    void Release();
    void BeginFrame();
    // The uv scale (xy) and offset (zw) that put `t`'s uvs in its place; a null picture is
    // plain white. False when `t` does not go into the atlas.
    bool Place(const TexturePtr& t, Vector4& st, int& page);
    // Copies the pictures placed or changed since the last Flush into their rectangles.
    void Flush();
    GLuint texture(int page) const { return pages_[size_t(page)].texture; }

private:
    struct Slot {
        TexturePtr image;  // kept, so no other picture can take its address
        int page = 0, x = 0, y = 0, w = 0, h = 0;
        uint64_t version = 0;  // of the pixels, or the render target's draw count
    };
    struct Page {
        GLuint texture = 0;
        GLuint framebuffer = 0;  // made for the first render target copied into the page
        Skyline free;
    };
    bool AddPage();
    void Upload(const Texture2D& t, const Slot& s);
    void CopyTarget(const TexturePtr& t, const Slot& s);
    void Reset();
    static uint64_t VersionOf(const TexturePtr& t);

    std::vector<Page> pages_;
    std::unordered_map<const Texture2D*, Slot> slots_;
    bool full_ = false;
    bool wasted_ = false;  // rectangles of pictures let go
    int width_ = 2048, height_ = 2048;
    std::vector<uint8_t> scratch_;
    GLuint read_framebuffer_ = 0;  // reads render targets for CopyTarget
    std::vector<const Texture2D*> pending_;  // to copy at the next Flush
};

}  // namespace td
