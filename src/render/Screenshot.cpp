// PNG encoding through stb_image_write (its one implementation in the game lives here).
#include "render/Screenshot.h"

#include "engine/Log.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace td {

// Succeeds only when the file was written; both failures log first. A buffer larger than the
// picture needs is accepted and its tail ignored.
bool Screenshot::WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    // Widening before multiplying matters: 30000 x 20000 x 4 is 2.4 billion, past a 32-bit int.
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        Log::Line("screenshot: no picture to write");
        return false;
    }
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (size_t i = 0, n = size_t(width) * size_t(height); i < n; ++i)
        for (int c = 0; c < 3; ++c) rgb[i * 3 + size_t(c)] = rgba[i * 4 + size_t(c)];
    if (!stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3)) {
        Log::Line("screenshot: cannot write " + path);
        return false;
    }
    return true;
}

}  // namespace td
