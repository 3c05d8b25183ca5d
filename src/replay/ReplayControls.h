// The controls over a replay being watched: play and pause, the speed (x1, x2, x4, x8), a seek
// bar over the whole run and where the run is. A full-screen cover under them keeps taps off
// the replayed game (its own inputs come from the record); Space pauses, Esc goes back.
//
// The controls only say what the watcher wants; the window's loop does the stepping and the
// seeking (app/WindowReplays.h).
#pragma once

#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>

namespace td {

class Button;
class Slider;
class Text;
class World;

class ReplayControls : public Component {
    COMPONENT(ReplayControls)
public:
    static constexpr int kSpeeds[] = {1, 2, 4, 8};

    // Builds the controls on a canvas of their own, kept across scene loads (seeking loads the
    // game scene again).
    static ReplayControls* Build(World& world, int64_t last_tick, int level, const std::string& started);

    Ref<Button> btn_play, btn_speed, btn_back;
    Ref<Slider> sdr_seek;
    Ref<Text> txt_where, txt_speed, txt_play;

    void Remap(const Remapper& r) override;
    void Start() override;
    // Once per drawn frame, ticks or not: the keys, and the seek bar let go of.
    void Poll();

    bool paused() const { return paused_; }
    int speed() const { return kSpeeds[speed_index_]; }
    // The tick the watcher let go of the seek bar at, once.
    std::optional<int64_t> TakeSeek();
    bool back_requested() const { return back_; }
    // Where the run is: the tick and the clock, for the label and the bar.
    void Show(int64_t tick, int day, int hour);
    void SetPaused(bool paused);

    int64_t last_tick = 0;

private:
    void Refresh();
    bool paused_ = false;
    int speed_index_ = 0;
    bool back_ = false;
    bool dragging_ = false;
    std::optional<int64_t> seek_;
    int64_t shown_tick_ = 0;
};

// "1:23" for a number of ticks.
std::string TickClock(int64_t ticks);
// "2026-12-25 06:10" of "2026-12-25T06:10:00Z".
std::string ShortDate(const std::string& iso);

}  // namespace td
