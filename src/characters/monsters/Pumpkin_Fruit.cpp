/*
 * Cycles a trap between hidden and shown. Hide stamps the game time and draws a wait; the clock's
 * change event calls TimeChange, which shows the fruit once the wait is exceeded. Only a shown
 * fruit searches in Update, and a monster in reach leads to Bomb, which deals its effects and ends
 * in Hide, starting the cycle again.
 */
#include "characters/monsters/Pumpkin_Fruit.h"

#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "combat/BuffLowerMoveSpeed.h"
#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "waves/TimeManager.h"

namespace td {

void Pumpkin_Fruit::Remap(const Remapper& r) {
    r(bomb_particle);
    r(model);
}

void Pumpkin_Fruit::Start() {
    Transform* m = transform()->Find("model");
    model = m ? m->gameObject() : nullptr;
    Hide();
    if (TimeManager* clock = TimeManager::Instance.get()) listener_ = clock->OnChangeTime.AddListener([this] { TimeChange(); });
}

void Pumpkin_Fruit::OnDestroy() {
    // The listener captures this, so it has to be removed before the object goes. A listener_ of 0
    // means none was registered, as when there was no clock in Start.
    if (TimeManager* clock = TimeManager::Instance.get(); clock && listener_) clock->OnChangeTime.RemoveListener(listener_);
}

// Serves both as the initial state and as the reset after a blast: each call draws a new wait and
// restarts the count from the present game time.
void Pumpkin_Fruit::Hide() {
    if (model) model->SetActive(false);
    is_show = false;
    show_cooling = show_cooling_full + Random::Range(-1, 3);
    if (TimeManager* clock = TimeManager::Instance.get()) mTime = clock->GetTime();
}

void Pumpkin_Fruit::Show() {
    if (model) model->SetActive(true);
    is_show = true;
}

void Pumpkin_Fruit::TimeChange() {
    TimeManager* clock = TimeManager::Instance.get();
    // The comparison is strict: a wait of 12 needs a difference above 12.
    if (!is_show && clock && show_cooling < TimeManager::DiffTime(clock->GetTime(), mTime)) Show();
}

void Pumpkin_Fruit::Update() {
    if (!is_show) return;
    find_cooling += Time::deltaTime();
    if (find_cooling < find_cooling_full) return;
    ChrP2* target = nullptr;
    if (FindAttackTarget(target)) Bomb();
    // Subtracting keeps the overshoot, so a search at 0.52 s leaves 0.02 s toward the next one.
    find_cooling -= find_cooling_full;
}

bool Pumpkin_Fruit::FindAttackTarget(ChrP2*& target) {
    target = nullptr;
    // The default trigger range of 1 gives a reach of 1.5. The limit then shrinks to each closer
    // monster, so the nearest one ends up in target.
    float best = trigger_range + 0.5f;
    const Vector3 here = transform()->position();
    for (ChrP2* m : Player::Instance->GetChrP2s()) {
        const float d = Vec3::Distance(m->transform()->position(), here);
        if (d < best) {
            best = d;
            target = m;
        }
    }
    return target != nullptr;
}

bool Pumpkin_Fruit::is_range(const Transform* src, const Transform* target, float range) {
    return Vec3::Distance(src->position(), target->position()) <= range;
}

void Pumpkin_Fruit::Bomb() {
    Player* player = Player::Instance.get();
    if (bomb_particle && player->particle_parent) {
        // The effect hangs under the particle parent rather than the fruit, so hiding the model
        // below does not touch it.
        GameObject* fx = World::Current().Instantiate(bomb_particle.get(), player->particle_parent->transform());
        fx->transform()->SetPosition(transform()->position());
    }
    // Hits only gather damage: a monster the blast kills leaves the registry on its own next frame.
    for (ChrP2* m : player->GetChrP2s()) {
        if (!is_range(transform(), m->transform(), attack_range)) continue;
        m->Damage(bomb1_attack);
        // Made anew for each monster, because the move below gives the effect away. The null first
        // argument stands where a tower would pass itself.
        auto slow = std::make_unique<BuffLowerMoveSpeed>(nullptr, 0.6f, 30);
        slow->time = 3;
        m->Damage(std::move(slow));
    }
    Hide();
}

}  // namespace td
