// A pumpkin trap: it grows hidden for 12 to 15 in-game hours after it was planted or last went
// off, then waits, looking every 0.5 s for a monster strictly within 1.5; the first one sets it
// off, and every monster within 2 takes 100 (armour applies) and is slowed by 0.6 for 3 s.
#pragma once

#include "engine/Component.h"
#include "waves/MTime.h"

namespace td {

class ChrP2;

class Pumpkin_Fruit : public Component {
    COMPONENT(Pumpkin_Fruit)
public:
    float bomb1_attack = 100;
    float bomb2_attack = 1500;
    Ref<GameObject> bomb_particle;
    Ref<GameObject> model;
    int show_cooling_full = 12;
    int show_cooling = 0;
    bool is_show = false;
    float attack_range = 2;
    float trigger_range = 1;
    MTime mTime;
    float find_cooling = 0;
    float find_cooling_full = 0.5f;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Bomb();
    void Show();
    void Hide();
    void HideUI() {}
    void TimeChange();
    virtual bool FindAttackTarget(ChrP2*& target);
    static bool is_range(const Transform* src, const Transform* target, float range);

private:
    int listener_ = 0;
};

}  // namespace td
