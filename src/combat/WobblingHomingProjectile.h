// A wobbling flier: while wobbling it drifts its heading by a vector that eases toward a new
// random offset (up to `wobbleMagnitude` degrees) `wobbleDirectionChangeSpeed` times a second
// and moves ahead at `speed`; after `m_WobbleDuration` it turns for `turningTime` and then
// rests. Nothing in the game sets a wobble duration, so it wobbles for one frame.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class WobblingHomingProjectile : public Component {
    COMPONENT(WobblingHomingProjectile)
public:
    enum class State { Wobbling = 0, Turning = 1, Targeting = 2 };

    float speed = 0;
    Vector2 wobbleTimeRange{1, 2};
    float wobbleDirectionChangeSpeed = 4;
    float wobbleMagnitude = 7;
    float turningTime = 0.5f;
    State m_State = State::Wobbling;
    float m_CurrentWobbleTime = 0;
    float m_WobbleDuration = 0;
    float m_CurrentTurnTime = 0;
    float m_WobbleChangeTime = 0;
    Vector3 m_WobbleVector{0};
    Vector3 m_TargetWobbleVector{0};

    void Start() override { m_WobbleChangeTime = 0; }
    void Update() override;
};

}  // namespace td
