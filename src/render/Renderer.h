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
//
// Opaque objects that rest (the same matrix, colour and look for half a second) are one draw
// per material look (render/StillBatches.h); the screen's camera keeps a picture of those that
// have rested two seconds and starts each frame from it instead of clearing and drawing them
// again, for as long as the view, the light and they stay the same (render/StillPicture.h).
//
// Meshes with a coarse stand-in draw it while they cover few pixels. The screen's 3D scene may
// be drawn at a lower resolution (render_scale, by default adjusted to the frame rate) and
// stretched; the UI stays sharp.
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
    int ui_draws = 0;
    int objects = 0;        // mesh renderers drawn
    int culled = 0;         // mesh renderers outside every camera's view
    int particles = 0;
    int bloom_passes = 0;
    long long triangles = 0;  // mesh triangles submitted (instances counted), particles as two
    long long kept_triangles = 0;  // shown from the kept picture of what rests, not submitted

    // Wall time of each part of the frame, filled only when Renderer::time_passes is on (the
    // renderer then waits for the GPU after each part, which makes the frame itself slower).
    struct Passes {
        double prepare_ms = 0;      // gathering, culling and sorting on the CPU, instance upload
        double opaque_ms = 0;
        double transparent_ms = 0;  // transparent meshes and particles
        double post_ms = 0;         // bloom and the scaled scene's copy to the screen, and the UI's
                                    // geometry, built while the scene is drawn
        double ui_ms = 0;
    } passes;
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
    // Batches of small meshes written out whole, one plain draw each (render/FlatBatches.h),
    // instead of instanced: for SwiftShader (the browser build turns it on), which pays for
    // each instance as for a draw. Mesa's llvmpipe draws instances for less than the CPU's
    // writing out costs. Camera-facing quads are always written out.
    bool flat_batches = false;
    // Opaque objects that have not moved for half a second drawn from buffers written once, one
    // draw per material look and camera (render/StillBatches.h).
    bool still_batches = true;
    // The 3D scene's resolution on the screen, as a fraction of the window's (0.625 to 1; the UI
    // is always drawn at full size): drawn into a smaller picture, then stretched.
    float render_scale = 1.0f;
    // Sets render_scale each frame from the time between frames: lower while frames take longer
    // than a 60 Hz display's, back up when there is room.
    bool dynamic_resolution = true;
    // Waits for the GPU between the parts of a frame to time them (stats().passes); for benchmarks.
    bool time_passes = false;
    const RenderStats& stats() const;

    // The default framebuffer's picture, RGBA rows from the top (as image files have them).
    static std::vector<uint8_t> ReadPixels(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace td
