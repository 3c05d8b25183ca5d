// What state the run is in, at a glance: paused or running (the pause and play buttons light
// in turn and a quiet "Paused" mark shows), hearts being lost (the hearts counter pulses and a
// short cue is heard wherever the camera is) and hearts running low (below a third, the edge
// of the screen glows red). It only watches; it never changes the game.
#pragma once

#include "engine/Singleton.h"
#include "engine/AudioClip.h"
#include "engine/Math.h"

namespace td {

class AudioSource;
class Image;
class Text;

class RunStateView : public Singleton<RunStateView> {
    COMPONENT(RunStateView)
public:
    static constexpr int kFullHearts = 100;
    static constexpr float kPulseSeconds = 0.45f;
    static constexpr float kCueGap = 0.3f;  // several arrivals at once sound once

    Ref<Image> stop_face;   // the pause button's own picture
    Ref<Image> start_face;  // the play button's
    Ref<GameObject> paused_mark;
    Ref<GameObject> heart_counter;  // pulses
    Ref<Text> heart_text;           // flashes
    Ref<Image> edge;                // the red glow at the screen's edge
    Ref<AudioSource> cue_source;    // heard as is: not placed in the world
    AudioClipPtr heart_cue;

    Color running_stop{0.18f, 0.24f, 0.34f, 1}, running_start{0.23f, 0.65f, 0.35f, 1};
    Color paused_stop{0.93f, 0.66f, 0.2f, 1}, paused_start{0.18f, 0.24f, 0.34f, 1};
    Color heart_colour{1, 0.6f, 0.65f, 1}, heart_flash{1, 0.25f, 0.3f, 1};

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;

    bool Paused() const;
    static bool LowHearts(int hearts) { return hearts > 0 && hearts * 3 < kFullHearts; }
    // Seconds of the heart pulse still to run (0: still).
    float pulse_left() const { return pulse_left_; }
    int cues_played() const { return cues_; }

private:
    void OnHearts(int hearts);

    int last_hearts_ = -1;
    float pulse_left_ = 0;
    float since_cue_ = kCueGap;
    float glow_time_ = 0;
    int cues_ = 0;
};

}  // namespace td
