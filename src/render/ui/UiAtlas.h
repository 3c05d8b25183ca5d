// A few textures (pages) holding the UI's pictures (boxes, icons, glyph pages, plain white), so a screen
// of panels, icons and text draws in a few draws instead of one per change of picture: the
// software renderer pays for every draw.
//
//   UiAtlas atlas;
//   atlas.BeginFrame();                       // once a frame, before the first Place
//   Vector4 st;
//   int page;
//   if (atlas.Place(texture, st, page)) uv = uv * Vector2(st) + Vector2(st.z, st.w);
//   glBindTexture(GL_TEXTURE_2D, atlas.texture(page));
//
// Each picture gets its own rectangle with a border of copied edge pixels (the opposite edge
// for repeating pictures), so bilinear filtering at its edges reads what it read alone. A
// picture is copied again when its version changes. Render targets, point-filtered pictures and
// those larger than half a page's height stay out (Place says false). Pages are made as they
// are needed, up to kMaxPages. A picture nobody else holds any more is let go; when all pages
// are full and some were, the next frame starts again from empty.
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

#include <epoxy/gl.h>

#include <unordered_map>
#include <vector>

namespace td {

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
    GLuint texture(int page) const { return pages_[size_t(page)].texture; }

private:
    struct Slot {
        TexturePtr image;  // kept, so no other picture can take its address
        int page = 0, x = 0, y = 0, w = 0, h = 0;
        uint64_t version = 0;
    };
    // Shelf packing: rows of one height, each picture into the lowest shelf it fits with
    // little to spare, else a new shelf under the others.
    struct Shelf {
        int y, h, x;
    };
    struct Page {
        GLuint texture = 0;
        std::vector<Shelf> shelves;
        int bottom = 0;
        bool Allocate(int w, int h, int pageW, int pageH, int& x, int& y);
    };
    bool AddPage();
    void Upload(const Texture2D& t, const Slot& s);
    void Reset();

    std::vector<Page> pages_;
    std::unordered_map<const Texture2D*, Slot> slots_;
    bool full_ = false;
    bool wasted_ = false;  // rectangles of pictures let go
    int width_ = 2048, height_ = 2048;
    std::vector<uint8_t> scratch_;
};

}  // namespace td
