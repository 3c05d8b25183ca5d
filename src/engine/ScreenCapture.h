// Reading pictures back from the renderer, for game code that never sees GL.
//
// The windowed app installs a service once its renderer runs; headless runs have none, and
// every request then answers null / false with one log line. The screen holds this frame's
// picture from the render step on, so read it in an end-of-frame routine:
//
//   co_await WaitForEndOfFrame();
//   TexturePtr shot = ScreenCapture::ReadScreen(0, 0, Screen::width(), Screen::height());
//   if (shot) ScreenCapture::WritePng(Device::DataDirectory() + "/shot.png", *shot);
#pragma once

#include "engine/Texture.h"

#include <string>

namespace td {

class Camera;

class ScreenCapture {
public:
    // What the platform provides. Pictures are Texture2D images (RGBA8, rows bottom to top).
    class Service {
    public:
        virtual ~Service() = default;
        // The screen's pixels from (x, y), bottom-left origin, filling `out` at its size.
        virtual bool ReadScreen(int x, int y, Texture2D& out) = 0;
        // Draws `camera` once on its own into an off-screen picture of out's size.
        virtual bool RenderCamera(Camera& camera, Texture2D& out) = 0;
        virtual bool WritePng(const std::string& path, const Texture2D& image) = 0;
    };

    // Null removes the service (before the renderer goes away).
    static void SetService(Service* service);
    static bool available();

    // Null when there is nothing to read (no service, empty or failed read).
    static TexturePtr ReadScreen(int x, int y, int width, int height);
    static TexturePtr RenderCamera(Camera& camera, int width, int height);
    // Replaces any file at `path`. False, logged, when it cannot.
    static bool WritePng(const std::string& path, const Texture2D& image);
};

}  // namespace td
