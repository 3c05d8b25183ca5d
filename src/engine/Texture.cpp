/*
 * Holds an image whose pixel buffer is created late. The constructors only record size, name and
 * painter; reads and writes all pass through Pixels(), which allocates and paints on the first
 * call. Writing leaves the version alone, so callers finish a batch of changes with Apply().
 */
#include "engine/Texture.h"

#include <algorithm>

namespace td {

static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

Texture2D::Texture2D(int width, int height, std::string name)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)) {}

Texture2D::Texture2D(int width, int height, std::string name, Painter paint)
    : width_(std::max(width, 1)), height_(std::max(height, 1)), name_(std::move(name)), paint_(std::move(paint)) {}

std::vector<uint8_t>& Texture2D::Pixels() const {
    if (pixels_.empty()) {
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 255);
        // Taken out first: the painter writes through SetPixel, which comes back here.
        if (Painter paint = std::move(paint_)) {
            // A moved-from std::function has an unspecified value, so it is emptied explicitly.
            paint_ = nullptr;
            paint(const_cast<Texture2D&>(*this));
        }
    }
    return pixels_;
}

Color Texture2D::GetPixel(int x, int y) const {
    // Reads outside the image take the nearest edge pixel, whereas SetPixel ignores such
    // coordinates.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    // Four bytes per pixel, row by row: in an image 4 wide, (1, 2) starts at byte (2 * 4 + 1) * 4
    // = 36.
    const uint8_t* p = &Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &Pixels()[(static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)) * 4];
    p[0] = ToByte(c.r);
    p[1] = ToByte(c.g);
    p[2] = ToByte(c.b);
    p[3] = ToByte(c.a);
}

void Texture2D::Fill(Color c) {
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

}  // namespace td
