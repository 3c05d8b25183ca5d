#include "render/ui/UiAtlas.h"

#include "render/GlUtil.h"

#include <algorithm>

namespace td {

namespace {

constexpr int kWhite = 4;  // the plain white block at the first page's origin

}  // namespace

UiAtlas::~UiAtlas() = default;

void UiAtlas::Release() {
    for (Page& p : pages_) glDeleteTextures(1, &p.texture);
    pages_.clear();
    slots_.clear();
}

bool UiAtlas::AddPage() {
    if (int(pages_.size()) >= kMaxPages) return false;
    if (pages_.empty()) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
        width_ = most >= 4096 ? 4096 : 2048;
        height_ = most >= 8192 ? 4096 : 2048;
    }
    Page p;
    p.texture = gl::NewTexture(width_, height_);
    if (pages_.empty()) {
        std::vector<uint8_t> white(size_t(kWhite) * kWhite * 4, 255);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        p.shelves.push_back({0, kWhite, kWhite});
        p.bottom = kWhite;
    }
    pages_.push_back(p);
    return true;
}

void UiAtlas::Reset() {
    slots_.clear();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i].shelves.clear();
        pages_[i].bottom = 0;
        if (i == 0) {
            pages_[i].shelves.push_back({0, kWhite, kWhite});
            pages_[i].bottom = kWhite;
        }
    }
    full_ = false;
    wasted_ = false;
}

void UiAtlas::BeginFrame() {
    if (pages_.empty()) {
        AddPage();
        return;
    }
    // Pictures nobody else holds are let go (their rectangles stay taken until a fresh start).
    for (auto it = slots_.begin(); it != slots_.end();)
        if (it->second.image.use_count() == 1) {
            it = slots_.erase(it);
            wasted_ = true;
        } else {
            ++it;
        }
    // Full: start again only when some rectangle is free for the taking, or every frame would
    // copy the same pictures again.
    if (full_ && wasted_) Reset();
}

bool UiAtlas::Page::Allocate(int w, int h, int pageW, int pageH, int& x, int& y) {
    Shelf* best = nullptr;
    for (Shelf& s : shelves)
        if (s.h >= h && s.h <= h + h / 4 + 4 && s.x + w <= pageW && (!best || s.h < best->h)) best = &s;
    if (!best) {
        if (bottom + h > pageH) return false;
        shelves.push_back({bottom, h, 0});
        bottom += h;
        best = &shelves.back();
    }
    x = best->x;
    y = best->y;
    best->x += w;
    return true;
}

// The picture with its border: edge pixels copied outward (clamped pictures) or the opposite
// edge's (repeating ones).
void UiAtlas::Upload(const Texture2D& t, const Slot& s) {
    const int w = t.width(), h = t.height(), pw = w + 2 * kBorder, ph = h + 2 * kBorder;
    const std::vector<uint8_t>& src = t.pixels();
    const bool repeat = t.wrap == WrapMode::Repeat;
    auto wrap = [repeat](int v, int n) { return repeat ? ((v % n) + n) % n : std::clamp(v, 0, n - 1); };
    scratch_.resize(size_t(pw) * size_t(ph) * 4);
    for (int py = 0; py < ph; ++py) {
        const int sy = wrap(py - kBorder, h);
        for (int px = 0; px < pw; ++px) {
            const int sx = wrap(px - kBorder, w);
            std::copy_n(&src[(size_t(sy) * size_t(w) + size_t(sx)) * 4], 4, &scratch_[(size_t(py) * size_t(pw) + size_t(px)) * 4]);
        }
    }
    glBindTexture(GL_TEXTURE_2D, pages_[size_t(s.page)].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, s.x, s.y, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
}

bool UiAtlas::Place(const TexturePtr& t, Vector4& st, int& page) {
    if (pages_.empty()) return false;
    if (!t) {
        st = Vector4(0, 0, 0.5f * kWhite / float(width_), 0.5f * kWhite / float(height_));
        page = 0;
        return true;
    }
    const int w = t->width(), h = t->height();
    if (t->render_target || t->filter != FilterMode::Bilinear || w <= 0 || h <= 0 || w > height_ / 2 || h > height_ / 2)
        return false;
    auto it = slots_.find(t.get());
    if (it != slots_.end() && (it->second.w != w || it->second.h != h)) {
        slots_.erase(it);  // resized: it needs a rectangle of its new size
        it = slots_.end();
    }
    if (it == slots_.end()) {
        if (full_ || t->pixels().size() < size_t(w) * size_t(h) * 4) return false;
        Slot s;
        s.page = 0;
        while (!pages_[size_t(s.page)].Allocate(w + 2 * kBorder, h + 2 * kBorder, width_, height_, s.x, s.y))
            if (++s.page == int(pages_.size()) && !AddPage()) {
                full_ = true;
                return false;
            }
        s.image = t;
        s.w = w;
        s.h = h;
        s.version = t->version();
        Upload(*t, s);
        it = slots_.emplace(t.get(), s).first;
    } else if (it->second.version != t->version()) {
        it->second.version = t->version();
        Upload(*t, it->second);
    }
    const Slot& s = it->second;
    const float pw = float(width_), ph = float(height_);
    st = Vector4(float(w) / pw, float(h) / ph, float(s.x + kBorder) / pw, float(s.y + kBorder) / ph);
    page = s.page;
    return true;
}

}  // namespace td
