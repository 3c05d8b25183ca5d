// The screen-capture service of a windowed run: reads the default framebuffer, draws single
// cameras off-screen through the renderer, and writes PNG files.
//
//   RenderCapture capture(renderer, world);
//   ScreenCapture::SetService(&capture);
//   ...
//   ScreenCapture::SetService(nullptr);      // before the renderer shuts down
#pragma once

#include "engine/ScreenCapture.h"

namespace td {

class Renderer;
class World;

class RenderCapture : public ScreenCapture::Service {
public:
    RenderCapture(Renderer& renderer, World& world) : renderer_(renderer), world_(world) {}

    bool ReadScreen(int x, int y, Texture2D& out) override;
    bool RenderCamera(Camera& camera, Texture2D& out) override;
    bool WritePng(const std::string& path, const Texture2D& image) override;

private:
    Renderer& renderer_;
    World& world_;
};

}  // namespace td
