// Draws the UI of the current world with OpenGL (the 3.3 core subset GLES 3.0 also has).
//
//   UiRenderer ui;                                   // after the GL context exists
//   ... each frame, after the scene:
//   ui.DrawUi(world, fbWidth, fbHeight, backend.GlslVersionLine());
//
// Screen-space canvases are drawn over everything in sort order (lower first), each in
// hierarchy order; world-space canvases are drawn through Camera::main() before them. Images
// (colour, fill amount, override material, textures and render targets), raw images and texts
// with outlines. Glyphs come from the fonts' atlases, filled on demand, uploaded when changed.
// GL objects are made on the first draw; a shader that fails to build is logged once and the
// UI is skipped, never a crash.
#pragma once

#include <memory>
#include <string>

namespace td {

class World;

class UiRenderer {
public:
    UiRenderer();
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // The framebuffer size may differ from Screen's size (high-dpi); the UI is laid out in
    // Screen pixels and scaled to the framebuffer.
    // Returns the number of draws it made.
    int DrawUi(World& world, int fbWidth, int fbHeight, const std::string& glslVersion);
    // DrawUi in two halves: Prepare walks the canvases and builds the frame's geometry on the
    // CPU (no drawing), Draw sends it. The scene renderer prepares while the software
    // renderer's threads are still drawing the scene, and draws after the scene's image pass.
    void Prepare(World& world, int fbWidth, int fbHeight, const std::string& glslVersion);
    int Draw(int fbWidth, int fbHeight);
    // Frees the GL objects (before the context goes away).
    void Release();

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace td
