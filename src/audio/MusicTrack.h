// The background music: sixteen bars in F major at 90 beats a minute (about 43 s) — a soft
// pad on a gentle chord cycle, a plucked bass, a plucked melody with a faint bell above it,
// and light percussion. Notes that ring past the last bar come round to the first, and the
// room echo is taken from a second pass, so the loop point has no seam.
#pragma once

#include "audio/SoundBuffer.h"

namespace td {

class MusicTrack {
public:
    static constexpr float kBeatsPerMinute = 90;
    static constexpr int kBars = 16;
    static constexpr int kBeatsPerBar = 4;
    static float LoopSeconds() { return kBars * kBeatsPerBar * 60.0f / kBeatsPerMinute; }

    static SoundBuffer Compose(int sampleRate);
};

}  // namespace td
