// The ears of the scene: the audio output hears from the first active AudioListener's
// position and orientation (usually the main camera's object). The listener volume scales
// every sound; it is global, like the device's master volume.
#pragma once

#include "engine/Component.h"

#include <algorithm>

namespace td {

class AudioListener : public Component {
    COMPONENT(AudioListener)
public:
    static float volume() { return volume_; }
    // Clamped to [0, 1].
    static void SetVolume(float v) { volume_ = std::clamp(v, 0.0f, 1.0f); }

private:
    static inline float volume_ = 1.0f;
};

}  // namespace td
