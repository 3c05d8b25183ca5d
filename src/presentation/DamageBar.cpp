/*
 * Each late update finds the monster above, decides whether its bar is due, shows or hides the
 * drawn child to match, and passes the hit points to the HPBar on that child. AddTo builds the
 * pair of objects.
 */
#include "presentation/DamageBar.h"

#include "characters/monsters/ChrP2.h"
#include "core/ComfortPrefs.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "presentation/HPBar.h"

namespace td {

bool DamageBar::Due(const ChrP2& monster, bool setting_on) {
    return setting_on && !monster.is_show_hp_bar && !monster.is_death && monster.hp > 0 && monster.hp < monster.level_hp;
}

void DamageBar::Remap(const Remapper& r) {
    r(bar);
    r(shown);
    r(monster_);
}

ChrP2* DamageBar::Monster() {
    // The nearest ancestor with a ChrP2 wins and is remembered; while none is found, the search
    // runs again on the next call.
    if (!monster_)
        for (Transform* t = transform()->parent(); t; t = t->parent())
            if (auto* chr = t->gameObject()->GetComponent<ChrP2>()) {
                monster_ = chr;
                break;
            }
    return monster_.get();
}

namespace {

// The setting, read once a frame however many monsters ask.
bool BarsOn() {
    // Starts at -1, which no frame count equals, so the first call reads the preference.
    static int64_t read_at = -1;
    static bool on = true;
    if (Time::frameCount() != read_at) {
        read_at = Time::frameCount();
        on = ComfortPrefs::HealthBars();
    }
    return on;
}

}  // namespace

void DamageBar::LateUpdate() {
    ChrP2* monster = Monster();
    const bool due = monster && Due(*monster, BarsOn());
    if (GameObject* g = shown.get(); g && g->activeSelf() != due) g->SetActive(due);
    if (due && bar) bar->UpdateBar(monster->hp, monster->level_hp);
}

DamageBar* DamageBar::AddTo(GameObject* obj, Vector2 size) {
    if (!obj) return nullptr;
    auto* self = obj->AddComponent<DamageBar>();
    GameObject* drawn = obj->world()->CreateObject("bar", obj->transform());
    self->bar = HPBar::AddTo(drawn, size);
    self->shown = drawn;
    // Starts hidden, so no bar appears before the first LateUpdate has judged the monster.
    drawn->SetActive(false);
    return self;
}

}  // namespace td
