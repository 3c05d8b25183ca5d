// The scene renderer: every camera of the world in order, then the UI on top.
//
//   Renderer renderer;
//   if (!renderer.Init(backend->GlslVersionLine())) { /* logged */ }
//   world.Step(dt, [&] { renderer.Render(world, backend->drawableWidth(), backend->drawableHeight()); });
//
// For each camera (those drawing into textures first, then by depth): clear as it asks; draw
// the opaque objects it sees (MeshRenderers on layers in its culling mask), equal mesh +
// material pairs as one instanced draw, lit by Light::main() and RenderSettings' ambient;
// then transparent objects and particle systems from back to front, particles as
// camera-facing quads; then its bloom post pass if it has one. Last the UI canvas.
#pragma once

#include "engine/Texture.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace td {

class Camera;
class World;

struct RenderStats {
    int cameras = 0;
    int draw_calls = 0;     // mesh and particle draws (not image passes or the UI)
    int objects = 0;        // mesh renderers drawn
    int culled = 0;         // mesh renderers outside every camera's view
    int particles = 0;
    int bloom_passes = 0;
};

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Compiles the programs with the backend's version line; false (logged) when one fails.
    bool Init(const std::string& glslVersionLine);
    // Frees GL objects; call while the context is still current.
    void Shutdown();

    // Draws the frame into the default framebuffer of fbWidth x fbHeight (keeps Screen's size
    // in line with it).
    void Render(World& world, int fbWidth, int fbHeight);

    // Draws `camera` alone, outside the frame, into its render-target `target` (for pictures
    // taken on request); the camera's own target is left as it was.
    void RenderCameraInto(World& world, Camera& camera, const TexturePtr& target);

    // Equal mesh + material pairs as one draw; off draws each object on its own.
    bool instancing = true;
    const RenderStats& stats() const;

    // The default framebuffer's picture, RGBA rows from the top (as image files have them).
    static std::vector<uint8_t> ReadPixels(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace td
