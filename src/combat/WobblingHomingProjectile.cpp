/*
 * Flies an object forward on a randomly swaying heading, then passes through a timed turning state
 * into a final one that does nothing. One state is handled per Update, so the frame that ends the
 * wobble still moves.
 */
#include "combat/WobblingHomingProjectile.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace td {

void WobblingHomingProjectile::Update() {
    const float dt = Time::deltaTime();
    switch (m_State) {
        case State::Wobbling: {
            m_CurrentWobbleTime += dt;
            if (m_CurrentWobbleTime >= m_WobbleDuration) {
                m_State = State::Turning;
                m_CurrentTurnTime = 0;
            }
            // This is both the timer and the blend factor below: at a change speed of 4 it fills
            // in a quarter second, then restarts from a zero vector.
            m_WobbleChangeTime += dt * wobbleDirectionChangeSpeed;
            if (m_WobbleChangeTime >= 1) {
                m_WobbleChangeTime = 0;
                const float r1 = Random::Range(-wobbleMagnitude, wobbleMagnitude);
                const float r2 = Random::Range(-wobbleMagnitude, wobbleMagnitude);
                m_TargetWobbleVector = Vector3(r1, r2, 0);
                m_WobbleVector = Vec3::zero;
            }
            m_WobbleVector = Vec3::Lerp(m_WobbleVector, m_TargetWobbleVector, m_WobbleChangeTime);
            Transform* t = transform();
            // The vector is added once per frame, not scaled by dt.
            t->SetEulerAngles(t->eulerAngles() + m_WobbleVector);
            t->Translate(Vec3::forward * dt * speed, Space::Self);
            break;
        }
        case State::Turning:
            m_CurrentTurnTime += dt;
            if (m_CurrentTurnTime >= turningTime) m_State = State::Targeting;
            break;
        case State::Targeting: break;
    }
}

}  // namespace td
