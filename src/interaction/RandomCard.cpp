/*
 * Runs two timers in Update, one for the idle shake and one for the pause between draws. A click
 * that passes the cooldown and price checks picks a family and a tier, hands the card to
 * ShowCardManager and takes the coins.
 */
#include "interaction/RandomCard.h"

#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/ui/Button.h"
#include "interaction/CoinManager.h"
#include "screens/ShowCardManager.h"

namespace td {

void RandomCard::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_click(); });
}

void RandomCard::Update() {
    shake_cooling += Time::deltaTime();
    if (shake_cooling >= shake_cooling_full) {
        if (anim) anim->SetTrigger("shake");
        // Subtracting keeps the overshoot, so the shakes do not drift later with each frame's
        // remainder.
        shake_cooling -= shake_cooling_full;
    }
    if (click_cooling <= click_cooling_full) click_cooling += Time::deltaTime();
}

NodeDef RandomCard::Pick(int family, int roll) const {
    NodeDef def = star1_defs[static_cast<size_t>(family)];
    int step = 0;
    if (roll == 500)
        step = 2;
    else if (roll >= 601 && roll <= 630)
        step = 1;
    // Relies on the three tiers of a family having consecutive ids. Roll 500 adds 2 for tier 3,
    // roll 615 adds 1 for tier 2, and roll 700 adds nothing.
    return static_cast<NodeDef>(ToInt(def) + step);
}

void RandomCard::btn_click() {
    CoinManager* wallet = CoinManager::Instance.get();
    if (click_cooling < click_cooling_full || !wallet || wallet->GetCoin() < kPrice) return;
    if (anim) anim->SetTrigger("shake");
    click_cooling -= click_cooling_full;
    const int family = Random::Range(0, static_cast<int>(star1_defs.size()));
    const NodeDef def = Pick(family, Random::Range(0, 1000));
    if (ShowCardManager* reveal = ShowCardManager::Instance.get()) reveal->Show(def);
    wallet->DiffCoin(kPrice);
}

}  // namespace td
