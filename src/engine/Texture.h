// A 2D image in memory (RGBA8, rows bottom to top as OpenGL wants them). Shared by materials,
// UI images and the renderer, which uploads it and re-uploads when `version` changes.
#pragma once

#include "engine/Math.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

enum class FilterMode { Point, Bilinear };
enum class WrapMode { Repeat, Clamp };

class Texture2D {
public:
    Texture2D(int width, int height, std::string name = {});
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& name() const { return name_; }
    std::vector<uint8_t>& pixels() { return pixels_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void Fill(Color c);
    // Call after changing pixels so the renderer uploads them again.
    void Apply() { ++version_; }
    uint64_t version() const { return version_; }
    FilterMode filter = FilterMode::Bilinear;
    WrapMode wrap = WrapMode::Repeat;
    // A render target: a camera draws into it and UI images can show it; pixels stay empty.
    bool render_target = false;

private:
    int width_, height_;
    std::string name_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace td
