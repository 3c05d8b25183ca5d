// The desktop backend on SDL2: an OpenGL 3.3 core window (resizable, fullscreen on request,
// high-DPI aware), mouse buttons and fingers as EventSystem pointers (which tells taps from
// drags by its drag threshold), keys and the mouse into Input.
//
// With no display SDL falls back to its offscreen driver (an EGL surface on Mesa's software
// renderer); the backend says so once unless SDL_VIDEODRIVER=offscreen asked for it.
#pragma once

#include "engine/Math.h"
#include "platform/Backend.h"
#include "platform/PinchTracker.h"

#include <SDL2/SDL.h>

#include <map>

namespace td {

class SdlBackend : public Backend {
public:
    SdlBackend() = default;
    ~SdlBackend() override;

    bool Open(const WindowOptions& options, std::string& error) override;
    void Close() override;
    bool PollEvents() override;
    void Present() override;
    int drawableWidth() const override { return drawable_w_; }
    int drawableHeight() const override { return drawable_h_; }
    std::string GlslVersionLine() const override { return "#version 330 core\n"; }
    std::string Description() const override;
    bool offscreen() const override { return offscreen_; }
    double Seconds() const override;

    // One SDL event as the game sees it; PollEvents runs this for each pending event.
    // False for a quit request.
    bool HandleEvent(const SDL_Event& event);

private:
    void UpdateSize();
    Vector2 FromWindow(int x, int y) const;
    Vector2 FromTouch(float x, float y) const;
    int FingerId(SDL_FingerID finger, bool create);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    bool sdl_started_ = false;
    bool offscreen_ = false;
    int window_w_ = 0, window_h_ = 0;
    int drawable_w_ = 0, drawable_h_ = 0;
    uint32_t mouse_buttons_ = 0;  // pressed buttons, bit per pointer -1, -2, -3
    std::map<SDL_FingerID, int> fingers_;
    PinchTracker pinch_;
    uint64_t start_counter_ = 0;
};

}  // namespace td
