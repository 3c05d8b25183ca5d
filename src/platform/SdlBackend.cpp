// SDL2 window, GL context and input.
#include "platform/SdlBackend.h"

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ui/EventSystem.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace td {

namespace {

// Mouse buttons are pointers -1 (left), -2 (right), -3 (middle); fingers count from 0.
int MousePointer(uint8_t button) {
    // 0 means a button the game does not use; HandleEvent drops it before any pointer or key is
    // touched.
    switch (button) {
        case SDL_BUTTON_LEFT: return -1;
        case SDL_BUTTON_RIGHT: return -2;
        case SDL_BUTTON_MIDDLE: return -3;
        default: return 0;
    }
}

Key MouseKey(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT: return Key::Mouse0;
        case SDL_BUTTON_RIGHT: return Key::Mouse1;
        case SDL_BUTTON_MIDDLE: return Key::Mouse2;
        default: return Key::None;
    }
}

// The three range checks rely on Key listing A to Z, Alpha0 to Alpha9 and F1 to F12 without gaps:
// SDLK_c is 2 after SDLK_a and so becomes Key::A + 2. Keycodes follow the keyboard layout, not the
// physical place of the key.
Key KeyOf(SDL_Keycode k) {
    if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
    if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Alpha0) + (k - SDLK_0));
    if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_SPACE: return Key::Space;
        case SDLK_TAB: return Key::Tab;
        case SDLK_RETURN: case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: case SDLK_KP_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_PLUS: case SDLK_KP_PLUS: return Key::Plus;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        default: return Key::None;
    }
}

const char* GlString(GLenum name) {
    // OpenGL returns null when it cannot answer, and a null pointer must not reach the string
    // building in Description.
    const GLubyte* s = glGetString(name);
    return s ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

std::unique_ptr<Backend> Backend::CreateDesktop() { return std::make_unique<SdlBackend>(); }

SdlBackend::~SdlBackend() { Close(); }

bool SdlBackend::Open(const WindowOptions& options, std::string& error) {
    // An open window is kept as it is, and the new options are ignored.
    if (window_) return true;
    // Fingers stay fingers and the mouse stays the mouse: no synthetic copies of either.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start the video system: ") + SDL_GetError();
        return false;
    }
    // SDL counts subsystem starts, so Close may quit only what was really started here.
    sdl_started_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    offscreen_ = driver && std::strcmp(driver, "offscreen") == 0;
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Warns only when SDL ended up off screen by itself; a user who set SDL_VIDEODRIVER=offscreen
    // wanted that.
    if (offscreen_ && !(asked && std::strcmp(asked, "offscreen") == 0))
        Log::Line("no display found: drawing off screen, nothing will be shown (set DISPLAY to see the game)");

    // These attributes must be set before the window is created, because they decide its pixel
    // format and the context that follows.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    // Desktop fullscreen keeps the monitor's current mode instead of switching to options.width by
    // options.height.
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        // The error text is taken before Close, whose SDL calls could replace it.
        Close();
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("cannot create an OpenGL 3.3 context: ") + SDL_GetError();
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    // Zero point for Seconds.
    start_counter_ = SDL_GetPerformanceCounter();
    // Gives Screen its size before the first event arrives.
    UpdateSize();
    return true;
}

// Undoes Open in reverse order and clears each handle, so it works after a partly failed Open and
// when called twice.
void SdlBackend::Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    context_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    if (sdl_started_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    sdl_started_ = false;
}

std::string SdlBackend::Description() const {
    // The GL strings below need a context.
    if (!context_) return "no window";
    const char* driver = SDL_GetCurrentVideoDriver();
    return std::string("video ") + (driver ? driver : "?") + ", " + GlString(GL_RENDERER) + ", OpenGL " +
           GlString(GL_VERSION);
}

double SdlBackend::Seconds() const {
    // The counters are subtracted as integers, so no precision is lost on large values before the
    // division.
    return double(SDL_GetPerformanceCounter() - start_counter_) / double(SDL_GetPerformanceFrequency());
}

void SdlBackend::Present() {
    if (window_) SDL_GL_SwapWindow(window_);
}

// The window size is in points and the drawable size in pixels; on a high-DPI screen 1136 points
// can be 2272 pixels. FromWindow uses the ratio between the two.
void SdlBackend::UpdateSize() {
    SDL_GetWindowSize(window_, &window_w_, &window_h_);
    SDL_GL_GetDrawableSize(window_, &drawable_w_, &drawable_h_);
    // Without a usable drawable size a point counts as one pixel.
    if (drawable_w_ <= 0 || drawable_h_ <= 0) {
        drawable_w_ = window_w_;
        drawable_h_ = window_h_;
    }
    float dpi = 96.0f;
    int display = SDL_GetWindowDisplayIndex(window_);
    float ddpi = 0;
    // 96 stays in place when the display is unknown or reports no density.
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) dpi = ddpi;
    Screen::SetSize(drawable_w_, drawable_h_, dpi);
}

Vector2 SdlBackend::FromWindow(int x, int y) const {
    float sx = window_w_ > 0 ? float(drawable_w_) / float(window_w_) : 1.0f;
    float sy = window_h_ > 0 ? float(drawable_h_) / float(window_h_) : 1.0f;
    // Adding half a point aims at its centre, and y is flipped to count from the bottom. With a
    // 1136 x 640 window and 2272 x 1280 pixels, the top-left point (0, 0) becomes (1, 1279).
    return {(float(x) + 0.5f) * sx, float(drawable_h_) - (float(y) + 0.5f) * sy};
}

Vector2 SdlBackend::FromTouch(float x, float y) const {
    // SDL gives touches as fractions of the window from the top-left: (0.25, 0.25) on 2272 x 1280
    // pixels becomes (568, 960).
    return {x * float(drawable_w_), (1.0f - y) * float(drawable_h_)};
}

// Maps SDL's arbitrary finger ids to small pointer numbers. With fingers 0 and 1 down, lifting 0
// frees that number for the next finger while the other stays 1.
int SdlBackend::FingerId(SDL_FingerID finger, bool create) {
    auto it = fingers_.find(finger);
    if (it != fingers_.end()) return it->second;
    // Negative, so callers can tell an unknown finger from a real number. This happens for fingers
    // still held when a loss of focus emptied the map; they are ignored until pressed again.
    if (!create) return -100;
    // The lowest number no finger holds now, as phones number their touches.
    int id = 0;
    while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
    fingers_[finger] = id;
    return id;
}

bool SdlBackend::PollEvents() {
    // Comes before the events, so what they report belongs to the new frame.
    Input::NewFrame();
    bool running = true;
    SDL_Event e;
    // The queue is emptied even after a quit event, so later events in it are still handled.
    while (SDL_PollEvent(&e))
        if (!HandleEvent(e)) running = false;
    return running && !Application::QuitRequested();
}

// Returns false for SDL_QUIT alone; events that are ignored count as handled.
bool SdlBackend::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_QUIT:
            return false;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                UpdateSize();
            // Releases may go to another window from now on, so everything held is dropped
            // together. A leftover button bit would keep dragging its pointer, and a leftover
            // finger would spoil the count of two that a pinch needs.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                Input::ResetAll();
                EventSystem::CancelAll();
                mouse_buttons_ = 0;
                fingers_.clear();
                pinch_.Clear();
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Auto-repeat is skipped, so a held key counts as a single press.
            if (!e.key.repeat) Input::SetKey(KeyOf(e.key.keysym.sym), e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // A mouse event made from a touch would report the same finger twice, here and in the
            // finger cases.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            int id = MousePointer(e.button.button);
            if (id == 0) break;
            Vector2 p = FromWindow(e.button.x, e.button.y);
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            Input::SetMousePosition(p);
            Input::SetKey(MouseKey(e.button.button), down);
            // Pointers -1, -2 and -3 use bits 0, 1 and 2.
            uint32_t bit = 1u << (-id - 1);
            if (down) {
                mouse_buttons_ |= bit;
                EventSystem::PointerDown(id, p);
            } else if (mouse_buttons_ & bit) {
                // PointerUp is sent only for a press that was recorded. After a loss of focus the
                // mask is empty, so a late release updates the key but ends no pointer a second
                // time.
                mouse_buttons_ &= ~bit;
                EventSystem::PointerUp(id, p);
            }
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vector2 p = FromWindow(e.motion.x, e.motion.y);
            Input::SetMousePosition(p);
            // Each pressed button is a pointer that moves; with none pressed the left one hovers.
            for (int id : {-1, -2, -3})
                if (mouse_buttons_ & (1u << (-id - 1))) EventSystem::PointerMove(id, p);
            if (!mouse_buttons_) EventSystem::PointerMove(-1, p);
            break;
        }
        case SDL_MOUSEWHEEL:
            // The precise value keeps the fractions of a step that touchpads and smooth wheels
            // send.
            Input::AddMouseScroll(e.wheel.preciseY);
            break;
        case SDL_FINGERDOWN:
            // The tracker uses SDL's own finger id, the event system the small number; this is the
            // one place where a new number is handed out.
            pinch_.Down(e.tfinger.fingerId, FromTouch(e.tfinger.x, e.tfinger.y));
            EventSystem::PointerDown(FingerId(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        case SDL_FINGERMOTION: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            const Vector2 p = FromTouch(e.tfinger.x, e.tfinger.y);
            // SDL reports each finger's motion separately, so a two-finger gesture gives several
            // ratios that multiply to the whole change: 1.1 and then 1.1 make 1.21. The pointer
            // still moves as well.
            if (const float spread = pinch_.Move(e.tfinger.fingerId, p); spread != 1) Input::AddPinch(spread);
            EventSystem::PointerMove(id, p);
            break;
        }
        case SDL_FINGERUP: {
            int id = FingerId(e.tfinger.fingerId, false);
            if (id < 0) break;
            // The number was looked up before this erase, so PointerUp can still name the pointer
            // that is ending.
            fingers_.erase(e.tfinger.fingerId);
            pinch_.Up(e.tfinger.fingerId);
            EventSystem::PointerUp(id, FromTouch(e.tfinger.x, e.tfinger.y));
            break;
        }
        default:
            break;
    }
    return true;
}

}  // namespace td
