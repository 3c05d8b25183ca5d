// Writing pictures of the frame to PNG files.
//
//   auto rgba = Renderer::ReadPixels(w, h);
//   if (!Screenshot::WritePng("/tmp/frame.png", w, h, rgba)) { /* logged */ }
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace td {

class Screenshot {
public:
    // RGBA rows from the top; written as an RGB PNG (the picture is opaque). False, with one
    // log line, when the file cannot be written.
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);
};

}  // namespace td
