/*
 * Start sets two independent timers, so the object is destroyed even if it has no particle system
 * to stop.
 */
#include "characters/monsters/Dust.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/ParticleSystem.h"
#include "engine/World.h"

namespace td {

void Dust::Start() {
    StartCoroutine(GameState::Invoke_Method(
        [this] {
            if (auto* ps = GetComponent<ParticleSystem>()) ps->Stop();
        },
        0.3f));
    StartCoroutine(GameState::Invoke_Method([this] { World::Current().Destroy(gameObject()); }, 0.7f));
}

}  // namespace td
