// WebGL2 context, page events and canvas sizing. See WebBackend.h.
#ifdef __EMSCRIPTEN__

#include "platform/WebBackend.h"

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/ui/EventSystem.h"
#include "platform/WebInput.h"

#include <GLES3/gl3.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>

namespace td {

namespace {

// Turns browser callbacks into queued input and keeps the canvas fitted to the page. The listeners
// registered by Open get the backend as user data; they update its button and finger state at
// once, but wrap calls to Input and EventSystem in closures on pending_. PollEvents refits the
// canvas, starts the new input frame and then runs those closures in arrival order. Positions are
// converted with the layout in force when the event arrives, so Open must fit the layout before it
// registers listeners.
constexpr const char* kCanvas = "#canvas";

WebBackend* Self(void* user) { return static_cast<WebBackend*>(user); }

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    WebBackend* b = Self(user);
    if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
        b->MouseMove(double(e->clientX), double(e->clientY));
        return EM_FALSE;
    }
    // Both the press and the release count as a gesture, even for buttons the game has no pointer
    // for.
    b->Gesture();
    b->MouseButton(e->button, double(e->clientX), double(e->clientY), type == EMSCRIPTEN_EVENT_MOUSEDOWN);
    // Pressing on the canvas must not select the page's text or start a native drag.
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN;
}

EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebBackend* b = Self(user);
    // The numbers are the phases Touch expects; what is not a start, move or end is taken as a
    // cancel.
    int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART ? 0
              : type == EMSCRIPTEN_EVENT_TOUCHMOVE  ? 1
              : type == EMSCRIPTEN_EVENT_TOUCHEND   ? 2
                                                    : 3;
    if (phase == 2) b->Gesture();  // a lifted finger is what browsers count as a gesture
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The list also holds fingers that are merely still down, so without this test they would
        // be handed the phase of another finger.
        if (t.isChanged) b->Touch(t.identifier, double(t.clientX), double(t.clientY), phase);
    }
    // No scrolling, zooming or mouse events made up from the touch.
    return EM_TRUE;
}

EM_BOOL OnWheel(int, const EmscriptenWheelEvent* e, void* user) {
    float notches = WebInput::WheelNotches(e->deltaY, int(e->deltaMode));
    Self(user)->Queue([notches] { Input::AddMouseScroll(notches); });
    return EM_TRUE;
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* e, void* user) {
    WebBackend* b = Self(user);
    b->Gesture();
    Key key = WebInput::KeyFromCode(e->code);
    if (key == Key::None) return EM_FALSE;
    bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    // Auto-repeat of a held key is dropped, so one press gives one SetKey; a release is queued in
    // either case.
    if (!(down && e->repeat)) b->Queue([key, down] { Input::SetKey(key, down); });
    // The browser keeps its shortcuts (reload, developer tools, zoom); keys on their own are the game's.
    bool shortcut = e->ctrlKey || e->metaKey || e->altKey || (key >= Key::F1 && key <= Key::F12);
    return shortcut ? EM_FALSE : EM_TRUE;
}

EM_BOOL OnBlur(int, const EmscriptenFocusEvent*, void* user) {
    Self(user)->LetGo();
    return EM_FALSE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    // Only hiding the page lets go; becoming visible again changes nothing.
    if (e->hidden) Self(user)->LetGo();
    return EM_FALSE;
}

const char* GlString(GLenum name) {
    const GLubyte* s = glGetString(name);
    // glGetString returns null when it fails, for example with no current context, and a
    // std::string must not be built from null.
    return s ? reinterpret_cast<const char*>(s) : "?";
}

}  // namespace

WebBackend::~WebBackend() { Close(); }

bool WebBackend::Open(const WindowOptions&, std::string& error) {
    // A second call while open succeeds without registering the listeners again.
    if (context_ > 0) return true;
    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    attrs.majorVersion = 2;
    attrs.minorVersion = 0;
    attrs.alpha = EM_FALSE;
    attrs.depth = EM_TRUE;
    attrs.stencil = EM_TRUE;
    attrs.antialias = EM_FALSE;  // as the desktop window: no multisampling
    attrs.premultipliedAlpha = EM_FALSE;
    attrs.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE ctx = emscripten_webgl_create_context(kCanvas, &attrs);
    if (ctx <= 0) {
        error = "this browser cannot draw the game: WebGL 2 is not available";
        return false;
    }
    // The context is made current and the layout forced before any listener exists: a default
    // WebLayout has a css_width of 0, which ToScreen divides by.
    context_ = static_cast<int>(ctx);
    emscripten_webgl_make_context_current(ctx);
    UpdateLayout(true);

    emscripten_set_mousedown_callback(kCanvas, this, EM_TRUE, OnMouse);
    // Releases and moves anywhere on the page, so a drag that leaves the canvas still ends.
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, this, EM_TRUE, OnWheel);
    emscripten_set_touchstart_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchmove_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchend_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_touchcancel_callback(kCanvas, this, EM_TRUE, OnTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnKey);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, OnBlur);
    emscripten_set_visibilitychange_callback(this, EM_TRUE, OnVisibility);
    return true;
}

void WebBackend::Close() {
    if (context_ <= 0) return;
    // Listeners hold a raw pointer to this object, so they must go before it does. The call
    // removes those registered through html5.h for the whole page, not just this backend's.
    emscripten_html5_remove_all_event_listeners();
    emscripten_webgl_destroy_context(context_);
    context_ = 0;
    pending_.clear();
}

std::string WebBackend::Description() const {
    if (context_ <= 0) return "no canvas";
    return std::string("browser canvas ") + std::to_string(layout_.pixel_width) + "x" +
           std::to_string(layout_.pixel_height) + ", " + GlString(GL_RENDERER) + ", " + GlString(GL_VERSION);
}

double WebBackend::Seconds() const { return emscripten_get_now() / 1000.0; }

void WebBackend::UpdateLayout(bool force) {
    double w = EM_ASM_DOUBLE({ return window.innerWidth; });
    double h = EM_ASM_DOUBLE({ return window.innerHeight; });
    double ratio = emscripten_get_device_pixel_ratio();
    bool touch = EM_ASM_INT({ return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0; });
    WebLayout next = WebLayout::Fit(w, h, ratio, touch != 0);
    // Setting a canvas's size clears its drawing buffer, so an unchanged layout is left alone.
    // Open forces the update because layout_ may still equal the new layout after a Close.
    if (!force && next == layout_) return;
    layout_ = next;
    // This sets the drawing buffer in device pixels; the style below sets the box in CSS pixels,
    // and Screen is then told the buffer's size.
    emscripten_set_canvas_element_size(kCanvas, layout_.pixel_width, layout_.pixel_height);
    std::string style = layout_.CanvasStyle();
    EM_ASM({ document.getElementById('canvas').style.cssText = 'position:fixed;left:0;top:0;' + UTF8ToString($0); },
           style.c_str());
    Screen::SetSize(layout_.pixel_width, layout_.pixel_height, layout_.Dpi());
}

bool WebBackend::PollEvents() {
    // The viewport is read every frame: rotation, zoom and window moves between screens of
    // other densities do not all send a resize event.
    UpdateLayout(false);
    Input::NewFrame();
    std::vector<std::function<void()>> events;
    // Swapping empties pending_ before the closures run, so one that queues another event cannot
    // invalidate the loop; the new event waits for the next call.
    events.swap(pending_);
    for (auto& e : events) e();
    return !Application::QuitRequested();
}

void WebBackend::MouseButton(int button, double clientX, double clientY, bool down) {
    int id = WebInput::MousePointer(button);
    // 0 means the button has no pointer; it must be caught here, as the shift below needs a
    // negative id.
    if (id == 0) return;
    Vector2 p = layout_.ToScreen(clientX, clientY);
    Key key = WebInput::MouseKey(button);
    // Pointers -1, -2 and -3 give bits 1, 2 and 4.
    uint32_t bit = 1u << (-id - 1);
    if (down) {
        mouse_buttons_ |= bit;
        Queue([=] {
            Input::SetMousePosition(p);
            Input::SetKey(key, true);
            EventSystem::PointerDown(id, p);
        });
    } else if (mouse_buttons_ & bit) {
        mouse_buttons_ &= ~bit;
        Queue([=] {
            Input::SetMousePosition(p);
            Input::SetKey(key, false);
            EventSystem::PointerUp(id, p);
        });
    }
}

void WebBackend::MouseMove(double clientX, double clientY) {
    Vector2 p = layout_.ToScreen(clientX, clientY);
    // Copied now because later events may change mouse_buttons_ before this closure runs; the move
    // must see the buttons held when it happened.
    uint32_t buttons = mouse_buttons_;
    Queue([=] {
        Input::SetMousePosition(p);
        // Each pressed button is a pointer that moves; with none pressed the left one hovers.
        for (int id : {-1, -2, -3})
            if (buttons & (1u << (-id - 1))) EventSystem::PointerMove(id, p);
        if (!buttons) EventSystem::PointerMove(-1, p);
    });
}

void WebBackend::Touch(long identifier, double clientX, double clientY, int phase) {
    Vector2 p = layout_.ToScreen(clientX, clientY);
    auto it = fingers_.find(identifier);
    if (phase == 0) {
        // A finger already known keeps its number, and a repeated start queues no second press.
        if (it != fingers_.end()) return;
        // The lowest number no finger holds now.
        int id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; })) ++id;
        fingers_[identifier] = id;
        pinch_.Down(identifier, p);
        Queue([=] { EventSystem::PointerDown(id, p); });
        return;
    }
    if (it == fingers_.end()) return;
    int id = it->second;
    if (phase == 1) {
        const float spread = pinch_.Move(identifier, p);
        // A spread of exactly 1 is a factor that changes nothing, so it is not queued.
        if (spread != 1) Queue([spread] { Input::AddPinch(spread); });
        Queue([=] { EventSystem::PointerMove(id, p); });
        return;
    }
    // The entry goes before the release is queued, which frees the number; id was copied out
    // above, since erasing invalidates the iterator.
    fingers_.erase(it);
    pinch_.Up(identifier);
    if (phase == 2) {
        Queue([=] { EventSystem::PointerUp(id, p); });
    } else {
        // The system took the touch (a gesture, an alert): no click from it.
        LetGo();
    }
}

// Tracking is cleared at once, so later moves or lifts of fingers that were down find no entry and
// are ignored. The reset itself is queued, which keeps it behind events that arrived earlier: a
// press just before the focus loss is delivered first and then cancelled.
void WebBackend::LetGo() {
    mouse_buttons_ = 0;
    fingers_.clear();
    pinch_.Clear();
    Queue([] {
        Input::ResetAll();
        EventSystem::CancelAll();
    });
}

}  // namespace td

#endif  // __EMSCRIPTEN__
