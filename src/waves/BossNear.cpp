/*
 * Triggers the warning animation and, half a second later, plays its sound at the player's
 * position, looking both singletons up at that moment because either may be gone.
 */
#include "waves/BossNear.h"

#include "audio/SoundManager.h"
#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Animator.h"

namespace td {

void BossNear::Remap(const Remapper& r) { r(animator); }

void BossNear::Show() {
    if (animator) animator->SetTrigger("show");
    StartCoroutine(GameState::Invoke_Method(
        [] {
            if (auto* sound = SoundManager::Instance.get())
                if (auto* player = Player::Instance.get()) sound->PlaySound(SoundDef::BossNear, player->transform()->position());
        },
        0.5f));
}

}  // namespace td
