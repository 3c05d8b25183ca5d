// Uploads Texture2D pixels and makes render targets; keyed by the image, checked by version.
#include "render/TextureCache.h"

#include "engine/Log.h"

#include <algorithm>
#include <unordered_map>

namespace td {

namespace {

// GL objects made for one image. The weak pointer does not keep the image alive; it tells whether
// the entry still belongs to it.
struct Entry {
    std::weak_ptr<Texture2D> image;
    GLuint texture = 0;
    GLuint framebuffer = 0;
    GLuint depth = 0;
    uint64_t version = 0;
    // Starts at 0 again whenever FreeEntry resets the entry.
    uint64_t draws = 0;  // framebuffer handed out (render targets)
    int width = 0, height = 0;
};

struct Cache {
    std::unordered_map<const Texture2D*, Entry> entries;
    GLuint white = 0;
};

// One cache for the process, made on first use. Its GL names are deleted by ReleaseAll, not by a
// destructor, since deleting them needs a current GL context.
Cache& C() {
    static Cache cache;
    return cache;
}

// Leaves the entry as if new, so the next Refresh makes everything again.
void FreeEntry(Entry& e) {
    if (e.framebuffer) glDeleteFramebuffers(1, &e.framebuffer);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    if (e.texture) glDeleteTextures(1, &e.texture);
    e = Entry{};
}

void SetSampling(const Texture2D& t) {
    GLint filter = t.filter == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    // Render targets are clamped whatever their wrap mode says.
    GLint wrap = t.wrap == WrapMode::Repeat && !t.render_target ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Brings the entry in line with the image: pixels for a picture, storage and a framebuffer
// for a render target.
void Refresh(Entry& e, const TexturePtr& t) {
    bool resized = e.width != t->width() || e.height != t->height();
    // The usual path: nothing changed, so no GL call is made. Past this point the texture is left
    // bound to the active unit, so callers bind their own textures after asking.
    if (e.texture && !resized && e.version == t->version()) return;
    if (!e.texture) glGenTextures(1, &e.texture);
    glBindTexture(GL_TEXTURE_2D, e.texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    SetSampling(*t);
    // An empty image still gets storage: 0 x 5 becomes 1 x 5.
    int w = std::max(1, t->width()), h = std::max(1, t->height());
    bool hasPixels = t->pixels().size() >= size_t(w) * size_t(h) * 4;
    // With a null pointer GL allocates the storage but leaves its contents undefined. That is the
    // case for render targets, and for pictures with fewer bytes than their size calls for.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 (!t->render_target && hasPixels) ? t->pixels().data() : nullptr);
    // A new version at the same size keeps the framebuffer, as the texture name attached to it is
    // unchanged. A resize needs depth storage of the new size as well, because both attachments
    // are set up together.
    if (t->render_target && (resized || !e.framebuffer)) {
        if (!e.framebuffer) glGenFramebuffers(1, &e.framebuffer);
        if (!e.depth) glGenRenderbuffers(1, &e.depth);
        glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
        GLint previous = 0;
        // Remembered and bound again below, so that making a target in the middle of a pass does
        // not redirect the draws that follow.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previous);
        glBindFramebuffer(GL_FRAMEBUFFER, e.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, e.texture, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            Log::Line("render target \"" + t->name() + "\" cannot be drawn into");
            glDeleteFramebuffers(1, &e.framebuffer);
            // Framebuffer then answers 0, while Get still gives the colour texture. Another
            // attempt waits for a new size or version.
            e.framebuffer = 0;
        }
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(previous));
    }
    // The image's own size, not the one raised to 1, or an empty image would look resized on every
    // call.
    e.width = t->width();
    e.height = t->height();
    e.version = t->version();
}

Entry* Find(const TexturePtr& t) {
    if (!t) return nullptr;
    // Creates an empty entry on first sight, which Refresh then fills. References into an
    // unordered_map survive rehashing, so the returned pointer holds until the entry is erased.
    Entry& e = C().entries[t.get()];
    // Same address, different image: the old one was freed and its slot reused.
    if (e.texture && e.image.lock() != t) FreeEntry(e);
    e.image = t;
    Refresh(e, t);
    return &e;
}

}  // namespace

GLuint TextureCache::Get(const TexturePtr& texture) {
    Entry* e = Find(texture);
    return e ? e->texture : 0;
}

GLuint TextureCache::Framebuffer(const TexturePtr& texture) {
    if (!texture || !texture->render_target) return 0;
    Entry* e = Find(texture);
    if (!e) return 0;
    ++e->draws;
    return e->framebuffer;
}

uint64_t TextureCache::DrawCount(const TexturePtr& texture) {
    if (!texture || !texture->render_target) return 0;
    // Uses find so that asking for a count neither adds an entry nor uploads. The lock comparison
    // keeps a new image at a reused address from getting the old one's count.
    auto it = C().entries.find(texture.get());
    return it != C().entries.end() && it->second.image.lock() == texture ? it->second.draws : 0;
}

GLuint TextureCache::White() {
    Cache& c = C();
    if (!c.white) {
        const uint8_t px[4] = {255, 255, 255, 255};
        glGenTextures(1, &c.white);
        glBindTexture(GL_TEXTURE_2D, c.white);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, px);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return c.white;
}

void TextureCache::Collect() {
    auto& map = C().entries;
    for (auto it = map.begin(); it != map.end();) {
        // erase hands back the next iterator, so the walk goes on safely after a removal.
        if (it->second.image.expired()) {
            FreeEntry(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

// Needs the GL context still current. The cache can be used again afterwards: entries and the
// white texture are made anew when asked for.
void TextureCache::ReleaseAll() {
    Cache& c = C();
    for (auto& [_, e] : c.entries) FreeEntry(e);
    c.entries.clear();
    if (c.white) glDeleteTextures(1, &c.white);
    c.white = 0;
}

}  // namespace td
