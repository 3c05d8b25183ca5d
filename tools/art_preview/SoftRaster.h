// A tiny CPU rasteriser for looking at the game's art without a GPU or window: it draws every
// active MeshRenderer and ParticleSystem of the current World through a Camera, with the
// scene's light, vertex colours, material colours, textures and alpha, into an RGB image.
// Only for offline previews (contact sheets); the game draws with the OpenGL renderer.
#pragma once

#include "engine/Camera.h"
#include "engine/World.h"

#include <string>
#include <vector>

namespace td::preview {

struct Image {
    int width = 0, height = 0;
    std::vector<float> rgb;  // rows bottom to top
};

// Renders `world` as `camera` sees it, `supersample` x supersample samples per pixel.
Image Render(const World& world, const Camera& camera, int width, int height, int supersample = 2);
bool WritePng(const Image& image, const std::string& path);

}  // namespace td::preview
