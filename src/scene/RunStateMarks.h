// The marks of the run's state on the game canvas: the red glow at the screen's edge when
// hearts run low (under every other part of the interface), the quiet "Paused" mark under the
// clock, and the watcher that lights the pause and play buttons, pulses the hearts counter and
// sounds the hearts cue. Built after the head-up display and the flow buttons.
#pragma once

namespace td {

class World;

class RunStateMarks {
public:
    static void Build(World& world);
};

}  // namespace td
