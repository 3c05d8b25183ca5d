#include "render/ui/UiAtlas.h"

#include "render/GlUtil.h"
#include "render/TextureCache.h"

#include <algorithm>

namespace td {

namespace {

constexpr int kWhite = 4;  // the plain white block at the first page's origin

}  // namespace

UiAtlas::~UiAtlas() = default;

void UiAtlas::Release() {
    for (Page& p : pages_) {
        glDeleteTextures(1, &p.texture);
        if (p.framebuffer) glDeleteFramebuffers(1, &p.framebuffer);
    }
    if (read_framebuffer_) glDeleteFramebuffers(1, &read_framebuffer_);
    read_framebuffer_ = 0;
    pages_.clear();
    slots_.clear();
    pending_.clear();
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
    p.free.Clear(width_, height_);
    int x = 0, y = 0;
    if (pages_.empty()) {
        std::vector<uint8_t> white(size_t(kWhite) * kWhite * 4, 255);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWhite, kWhite, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
        p.free.Allocate(kWhite, kWhite, x, y);  // the first place is the origin
    }
    pages_.push_back(p);
    return true;
}

void UiAtlas::Reset() {
    slots_.clear();
    pending_.clear();
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i].free.Clear(width_, height_);
        int x = 0, y = 0;
        if (i == 0) pages_[i].free.Allocate(kWhite, kWhite, x, y);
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

void Skyline::Clear(int width, int height) {
    width_ = width;
    height_ = height;
    spans_.assign(1, Span{0, 0, width});
}

bool Skyline::Allocate(int w, int h, int& x, int& y) {
    std::vector<Span>& skyline = spans_;
    size_t best = skyline.size();
    int bestTop = height_ + 1;
    for (size_t i = 0; i < skyline.size(); ++i) {
        const int left = skyline[i].x;
        if (left + w > width_) break;
        // The rectangle rests on the highest span it covers.
        int rest = 0;
        for (size_t j = i; j < skyline.size() && skyline[j].x < left + w; ++j) rest = std::max(rest, skyline[j].y);
        if (rest + h <= height_ && rest + h < bestTop) {
            bestTop = rest + h;
            best = i;
        }
    }
    if (best == skyline.size()) return false;
    x = skyline[best].x;
    y = bestTop - h;
    // The new span replaces what it covers; a span it covers in part keeps its right side.
    size_t j = best;
    while (j < skyline.size() && skyline[j].x + skyline[j].w <= x + w) ++j;
    if (j < skyline.size() && skyline[j].x < x + w) {
        const int cut = x + w - skyline[j].x;
        skyline[j].x += cut;
        skyline[j].w -= cut;
    }
    skyline.erase(skyline.begin() + std::ptrdiff_t(best), skyline.begin() + std::ptrdiff_t(j));
    skyline.insert(skyline.begin() + std::ptrdiff_t(best), Span{x, y + h, w});
    // Neighbours of one height are one span.
    for (size_t k = 0; k + 1 < skyline.size();)
        if (skyline[k].y == skyline[k + 1].y) {
            skyline[k].w += skyline[k + 1].w;
            skyline.erase(skyline.begin() + std::ptrdiff_t(k) + 1);
        } else {
            ++k;
        }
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

void UiAtlas::Flush() {
    for (const Texture2D* t : pending_) {
        auto it = slots_.find(t);
        if (it == slots_.end()) continue;
        Slot& s = it->second;
        s.version = VersionOf(s.image);
        if (s.image->render_target) CopyTarget(s.image, s);
        else Upload(*s.image, s);
    }
    pending_.clear();
}

uint64_t UiAtlas::VersionOf(const TexturePtr& t) {
    return t->render_target ? TextureCache::DrawCount(t) : t->version();
}

// A camera's picture into its rectangle on the GPU, its edge rows and columns repeated over
// the border as clamped sampling reads them. Every copy is one to one (no stretching), which
// the software renderer does as a plain copy of memory instead of a draw into the page.
void UiAtlas::CopyTarget(const TexturePtr& t, const Slot& s) {
    const GLuint source = TextureCache::Get(t);
    if (!source) return;
    GLint drawn = 0, read = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawn);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);
    Page& p = pages_[size_t(s.page)];
    if (!read_framebuffer_) glGenFramebuffers(1, &read_framebuffer_);
    if (!p.framebuffer) glGenFramebuffers(1, &p.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, p.framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, p.texture, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, read_framebuffer_);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, source, 0);
    const int w = s.w, h = s.h, x = s.x + kBorder, y = s.y + kBorder;
    // (source x, y, width, height) to (destination x, y).
    auto copy = [](int sx, int sy, int cw, int ch, int dx, int dy) {
        glBlitFramebuffer(sx, sy, sx + cw, sy + ch, dx, dy, dx + cw, dy + ch, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    };
    copy(0, 0, w, h, x, y);
    for (int k = 0; k < kBorder; ++k) {
        copy(0, 0, 1, h, x - kBorder + k, y);      // left column
        copy(w - 1, 0, 1, h, x + w + k, y);        // right column
        copy(0, 0, w, 1, x, y - kBorder + k);      // bottom row
        copy(0, h - 1, w, 1, x, y + h + k);        // top row
        for (int j = 0; j < kBorder; ++j) {        // corners
            copy(0, 0, 1, 1, x - kBorder + k, y - kBorder + j);
            copy(w - 1, 0, 1, 1, x + w + k, y - kBorder + j);
            copy(0, h - 1, 1, 1, x - kBorder + k, y + h + j);
            copy(w - 1, h - 1, 1, 1, x + w + k, y + h + j);
        }
    }
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, GLuint(drawn));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, GLuint(read));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

bool UiAtlas::Place(const TexturePtr& t, Vector4& st, int& page) {
    if (pages_.empty()) return false;
    if (!t) {
        st = Vector4(0, 0, 0.5f * kWhite / float(width_), 0.5f * kWhite / float(height_));
        page = 0;
        return true;
    }
    const int w = t->width(), h = t->height();
    if (t->filter != FilterMode::Bilinear || w <= 0 || h <= 0 || w > height_ / 2 || h > height_ / 2) return false;
    auto it = slots_.find(t.get());
    if (it != slots_.end() && (it->second.w != w || it->second.h != h)) {
        slots_.erase(it);  // resized: it needs a rectangle of its new size
        it = slots_.end();
    }
    const bool target = t->render_target;
    if (it == slots_.end()) {
        if (full_ || (!target && t->pixels().size() < size_t(w) * size_t(h) * 4)) return false;
        Slot s;
        s.page = 0;
        while (!pages_[size_t(s.page)].free.Allocate(w + 2 * kBorder, h + 2 * kBorder, s.x, s.y))
            if (++s.page == int(pages_.size()) && !AddPage()) {
                full_ = true;
                return false;
            }
        s.image = t;
        s.w = w;
        s.h = h;
        s.version = VersionOf(t);
        it = slots_.emplace(t.get(), s).first;
        pending_.push_back(t.get());
    } else if (it->second.version != VersionOf(t)) {
        // Copied once before the draw, however often it changes until then (a glyph page
        // changes with every new glyph a frame's texts bring).
        if (std::find(pending_.begin(), pending_.end(), t.get()) == pending_.end()) pending_.push_back(t.get());
    }
    const Slot& s = it->second;
    const float pw = float(width_), ph = float(height_);
    st = Vector4(float(w) / pw, float(h) / ph, float(s.x + kBorder) / pw, float(s.y + kBorder) / ph);
    page = s.page;
    return true;
}

}  // namespace td
