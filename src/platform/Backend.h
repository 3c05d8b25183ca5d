// The platform backend: window, GL context, input and clock behind one small interface, so the
// rest of the game never sees SDL (the desktop) or the browser's APIs (a later web backend).
//
//   auto backend = Backend::CreateDesktop();
//   std::string error;
//   if (!backend->Open({.width = 1136, .height = 640}, error)) { /* one line, exit */ }
//   while (backend->PollEvents()) {                 // input -> EventSystem and Input
//       world.Step(dt, [&] { renderer.Render(world, backend->drawableWidth(), backend->drawableHeight()); });
//       backend->Present();
//   }
//
// Screen coordinates handed to the game are drawable pixels from the bottom-left, y up (the
// window's points scaled by the high-DPI factor). Shader sources start with GlslVersionLine().
// Sound has its own output (platform/AudioOutput.h); files go through engine/Prefs and
// engine/Resources.
#pragma once

#include <memory>
#include <string>

namespace td {

struct WindowOptions {
    std::string title = "Tower Defense";
    int width = 1136;
    int height = 640;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
};

class Backend {
public:
    virtual ~Backend() = default;

    // Opens the window and its GL context and makes it current; on failure fills `error`
    // with one readable line and returns false.
    virtual bool Open(const WindowOptions& options, std::string& error) = 0;
    virtual void Close() = 0;
    // Handles pending window and input events: pointers go to EventSystem (queued on the
    // current world for its next frame), keys to Input, size changes to Screen. False once the
    // player asked to quit.
    virtual bool PollEvents() = 0;
    // Shows the frame just drawn.
    virtual void Present() = 0;

    virtual int drawableWidth() const = 0;
    virtual int drawableHeight() const = 0;
    // First line(s) of every shader: "#version 330 core" on the desktop.
    virtual std::string GlslVersionLine() const = 0;
    // Video driver, GL renderer and version, for logs and reports.
    virtual std::string Description() const = 0;
    // Drawing into an invisible surface (no display).
    virtual bool offscreen() const = 0;
    // Seconds from an arbitrary start, monotonic.
    virtual double Seconds() const = 0;

    // The SDL2 backend.
    static std::unique_ptr<Backend> CreateDesktop();
};

}  // namespace td
