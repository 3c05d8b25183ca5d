// The browser backend (Emscripten builds only): a WebGL2 context on the page's #canvas, mouse,
// touch, wheel and keys from <emscripten/html5.h>, and a canvas that fills the viewport in
// landscape at the device's pixel density (WebLayout).
//
// The browser delivers events between frames, so each one is queued as it arrives and handed to
// Input and EventSystem by PollEvents, after Input::NewFrame, as the desktop does with SDL's
// queue. Present does nothing: the browser shows the frame when the frame callback returns.
// Touches never turn into mouse events (their default is prevented), so one finger is one
// pointer, numbered from 0 as phones number them.
#pragma once

#include "platform/Backend.h"
#include "platform/PinchTracker.h"
#include "platform/WebLayout.h"

#include <functional>
#include <map>
#include <vector>

namespace td {

class WebBackend : public Backend {
public:
    WebBackend() = default;
    ~WebBackend() override;

    bool Open(const WindowOptions& options, std::string& error) override;
    void Close() override;
    bool PollEvents() override;
    void Present() override {}
    int drawableWidth() const override { return layout_.pixel_width; }
    int drawableHeight() const override { return layout_.pixel_height; }
    std::string GlslVersionLine() const override { return "#version 300 es\nprecision highp float;\n"; }
    std::string Description() const override;
    bool offscreen() const override { return false; }
    double Seconds() const override;

    // The player has pressed, tapped or typed on the page: sound may start now.
    bool gestured() const { return gestured_; }
    const WebLayout& layout() const { return layout_; }

    // Event entry points for the browser callbacks (public so the callbacks can reach them).
    void Queue(std::function<void()> event) { pending_.push_back(std::move(event)); }
    void MouseButton(int button, double clientX, double clientY, bool down);
    void MouseMove(double clientX, double clientY);
    // One finger changed: phase 0 down, 1 moved, 2 lifted, 3 cancelled.
    void Touch(long identifier, double clientX, double clientY, int phase);
    void Gesture() { gestured_ = true; }
    // Focus lost: every press ends without clicks.
    void LetGo();

private:
    void UpdateLayout(bool force);

    int context_ = 0;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    WebLayout layout_;
    bool gestured_ = false;
    uint32_t mouse_buttons_ = 0;  // bit per pointer -1, -2, -3
    std::map<long, int> fingers_;
    PinchTracker pinch_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace td
