// A 2D image in memory (RGBA8, rows bottom to top as OpenGL wants them). Shared by materials,
// UI images and the renderer, which uploads it and re-uploads when `version` changes.
//
// Pixels come into being on first use: a picture made with a painter is painted the first time
// anything reads or writes its pixels (the renderer uploading it, usually), so a run that never
// draws it (headless) never paints it and keeps no pixel buffer for it.
//
//   auto t = std::make_shared<Texture2D>(64, 64, "glow", [](Texture2D& t) { t.SetPixel(...); });
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace td {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    using Painter = std::function<void(Texture2D&)>;

    // Opaque white until written.
    Texture2D(int width, int height, std::string name = {});
    // Painted by `paint` on first use of the pixels; `paint` must not depend on when that is.
    Texture2D(int width, int height, std::string name, Painter paint);
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::vector<uint8_t>& pixels() { return Pixels(); }
    const std::vector<uint8_t>& pixels() const { return Pixels(); }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Call after changing pixels so the renderer uploads them again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    // Whether the pixels exist yet (false until first use).
    bool hasPixels() const { return !pixels_.empty(); }
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    // A render target: a camera draws into it and UI images can show it; pixels stay empty.
    bool render_target = false;

private:
    std::vector<uint8_t>& Pixels() const;

    int width_, height_;
    std::string name_;
    mutable std::vector<uint8_t> pixels_;
    mutable Painter paint_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace td
