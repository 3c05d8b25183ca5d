/*
 * Builds the playback bar laid over a replayed game and turns its buttons, keys and slider into
 * requests for pause, speed, seek and leaving. Build makes the objects, Start connects the
 * buttons, Poll reads the input and Show writes the current position. The requests are kept as
 * state for the owner to collect, and nothing here moves the replay itself. Show and Poll are tied
 * by shown_tick_: a slider value that differs from it while the mouse is held means the watcher
 * moved it.
 */
#include "replay/ReplayControls.h"

#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/FramePacer.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "screens/UiKit.h"
#include "language/LanguageSubscription.h"

#include <cmath>

namespace td {

namespace {

constexpr float kBarWidth = 1000, kBarHeight = 96;
constexpr float kSeekWidth = 560;

// Falls back when there is no language service, when the text is empty, and when the service
// answers with the key itself, so a raw key is not shown.
std::string Said(const char* key, const std::string& fallback) {
    const LocalizationService* lang = LocalizationService::Instance.get();
    const std::string t = lang ? lang->GetTextByKey(key) : "";
    return t.empty() || t == key ? fallback : t;
}

Slider* SeekBar(GameObject* parent) {
    GameObject* obj = UiKit::Panel(parent, "sdr_seek", Vector2(0.5f, 0.5f), Vector2(kSeekWidth, 20), Vector2(60, -14));
    UiKit::Raised(obj, Vector2(kSeekWidth, 20), Color(0.22f, 0.26f, 0.33f, 1), 10);
    Slider* slider = obj->AddComponent<Slider>();
    GameObject* fill = UiKit::Stretched(obj, "fill");
    Image* f = UiKit::Fill(fill, UiKit::kGold);
    // The fill lies over the track and must not take presses meant for the slider.
    f->raycast_target = false;
    f->sprite = UiArt::Box(Vector2(kSeekWidth, 20), 10);
    slider->fill_rect = fill->GetComponent<RectTransform>();
    GameObject* handle = UiKit::Panel(obj, "handle", Vector2(0, 0.5f), Vector2(24, 34));
    UiKit::Raised(handle, Vector2(24, 34), Color::White(), 8);
    slider->handle_rect = handle->GetComponent<RectTransform>();
    return slider;
}

// A caption over a button made without one.
Text* Caption(Button* button, Vector2 size, int font_size) {
    Text* t = UiKit::Label(button->gameObject(), "caption", Vector2(0.5f, 0.5f), size, Vector2(0), font_size);
    t->raycast_target = false;
    return t;
}

}  // namespace

// YYYY-MM-DDThh:mm:ss becomes YYYY-MM-DD hh:mm. Text under 16 characters cannot hold both parts
// and is returned unchanged.
std::string ShortDate(const std::string& iso) {
    if (iso.size() < 16) return iso;
    return iso.substr(0, 10) + " " + iso.substr(11, 5);
}

// Rounds down, so a second counts once it is complete: 125.9 seconds reads "2:05". Minutes run on
// past the hour, 3700 seconds being "61:40".
std::string TickClock(int64_t ticks) {
    const int64_t s = static_cast<int64_t>(std::floor(static_cast<double>(ticks) * FramePacer::kTick));
    return std::to_string(s / 60) + ":" + (s % 60 < 10 ? "0" : "") + std::to_string(s % 60);
}

ReplayControls* ReplayControls::Build(World& world, int64_t last_tick, int level, const std::string& started) {
    GameObject* canvas = world.CreateObject("ReplayCanvas");
    canvas->AddComponent<Canvas>()->sort_order = 50;  // over the game's own screens
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<RectTransform>();
    // Keeps the bar alive when the replayed game loads another scene.
    world.DontDestroyOnLoad(canvas);
    // Taps on the replayed game would change it: the cover takes them all.
    GameObject* cover = UiKit::Stretched(canvas, "cover");
    // Fully transparent: it is there to catch taps, not to be seen. The bar is its child and so
    // lies above it.
    UiKit::Fill(cover, Color(0, 0, 0, 0));
    auto* c = cover->AddComponent<ReplayControls>();
    c->last_tick = last_tick;

    GameObject* bar = UiKit::Panel(cover, "bar", Vector2(0.5f, 0), Vector2(kBarWidth, kBarHeight), Vector2(0, kBarHeight / 2 + 10));
    UiKit::Frame(bar, Vector2(kBarWidth, kBarHeight), Color(0.09f, 0.11f, 0.15f, 1));  // opaque: the card bar lies under it
    Text* name = UiKit::Label(bar, "title", Vector2(0.5f, 1), Vector2(kSeekWidth, 30), Vector2(60, -22), 18,
                              TextAnchor::MiddleLeft,
                              FormatText(Said("replay_title", "Level {0}   {1}"), {std::to_string(level), ShortDate(started)}));
    name->color = UiKit::kMuted;
    c->btn_play = UiKit::KeyButton(bar, "btn_play", Vector2(0, 0.5f), Vector2(110, 56), Vector2(70, 0), UiKit::kGo, "", 22);
    // Kept apart from the button so that Refresh can change the words later; the button itself is
    // made with an empty caption.
    c->txt_play = Caption(c->btn_play.get(), Vector2(110, 56), 22);
    c->btn_speed = UiKit::KeyButton(bar, "btn_speed", Vector2(0, 0.5f), Vector2(80, 56), Vector2(175, 0), UiKit::kPlain, "", 22);
    c->txt_speed = Caption(c->btn_speed.get(), Vector2(80, 56), 22);
    c->sdr_seek = SeekBar(bar);
    // One slider unit is one tick. The floor of 1 keeps a range even for a run whose last tick is
    // 0.
    c->sdr_seek->max_value = static_cast<float>(std::max<int64_t>(last_tick, 1));
    c->txt_where = UiKit::Label(bar, "where", Vector2(1, 0.5f), Vector2(170, 60), Vector2(-205, 0), 18, TextAnchor::MiddleCenter);
    c->btn_back = UiKit::KeyButton(bar, "btn_back", Vector2(1, 0.5f), Vector2(100, 56), Vector2(-62, 0), UiKit::kStop, "", 20);
    Caption(c->btn_back.get(), Vector2(100, 56), 20)->text = Said("replay_back", "Back");
    return c;
}

// Covers each widget pointer that Build sets; a new one has to be added here as well.
void ReplayControls::Remap(const Remapper& r) {
    r(btn_play), r(btn_speed), r(btn_back), r(sdr_seek), r(txt_where), r(txt_speed), r(txt_play);
}

void ReplayControls::Start() {
    if (btn_play) btn_play->onClick.AddListener([this] { SetPaused(!paused_); });
    if (btn_speed) btn_speed->onClick.AddListener([this] {
        // Wraps round: with three speeds the index goes 0, 1, 2, 0.
        speed_index_ = (speed_index_ + 1) % static_cast<int>(std::size(kSpeeds));
        Refresh();
    });
    if (btn_back) btn_back->onClick.AddListener([this] { back_ = true; });
    // Fills in the play and speed captions that Build left empty.
    Refresh();
}

void ReplayControls::Poll() {
    if (Input::GetKeyDown(Key::Space)) SetPaused(!paused_);
    if (Input::GetKeyDown(Key::Escape)) back_ = true;
    // Counts on the digit keys following one another in Key, so that 1 picks the first speed, 2
    // the second and so on.
    for (int i = 0; i < static_cast<int>(std::size(kSpeeds)); ++i)
        if (Input::GetKeyDown(static_cast<Key>(static_cast<int>(Key::Alpha1) + i))) {
            speed_index_ = i;
            Refresh();
        }
    // The bar follows the run until the watcher takes hold of it; letting go seeks there.
    if (!sdr_seek) return;
    const bool held = Input::GetMouseButton(0);
    // Adding a half rounds to the nearest tick: 119.6 becomes 120.
    const int64_t at = static_cast<int64_t>(sdr_seek->value() + 0.5f);
    // Holding the button alone is no drag, since a press on Pause leaves the slider at the shown
    // tick.
    if (held && at != shown_tick_) dragging_ = true;
    // Asks for one seek, on release: dragged from 300 to 900, the run is sent to 900 and not to
    // the ticks between.
    if (dragging_ && !held) {
        dragging_ = false;
        seek_ = at;
    }
}

// Hands a seek out once. A second release before the owner asks replaces the first.
std::optional<int64_t> ReplayControls::TakeSeek() {
    auto s = seek_;
    seek_.reset();
    return s;
}

void ReplayControls::Show(int64_t tick, int day, int hour) {
    shown_tick_ = tick;
    // Left alone during a drag, or the moving run would pull the handle away from the watcher.
    // Setting it without notice keeps this from looking like a change by hand.
    if (sdr_seek && !dragging_) sdr_seek->SetValueWithoutNotify(static_cast<float>(tick));
    if (txt_where) {
        // The arguments are text, so the hour is padded here: 7 shows as 07:00.
        const std::string clock = FormatText(Said("replay_day", "Day {0}, {1}:00"),
                                             {std::to_string(day), (hour < 10 ? "0" : "") + std::to_string(hour)});
        txt_where->text = TickClock(tick) + " / " + TickClock(last_tick) + "\n" + clock;
    }
}

void ReplayControls::SetPaused(bool paused) {
    paused_ = paused;
    Refresh();
}

void ReplayControls::Refresh() {
    // Names what a press will do, not the present state: a paused run shows "Play".
    if (txt_play) txt_play->text = paused_ ? Said("replay_play", "Play") : Said("replay_pause", "Pause");
    if (txt_speed) txt_speed->text = "x" + std::to_string(speed());
    LanguageSubscription::ApplyFont({txt_play, txt_speed, txt_where});
}

}  // namespace td
