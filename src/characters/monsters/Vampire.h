// The vampire: every 10 s of walking at the earliest it eats the nearest monster within 1.5
// (that monster dies, and pays, as any death does), stands over the body for 5 s and heals by
// 30 % of its level health, never above it.
#pragma once

#include "characters/monsters/ChrP2.h"

namespace td {

class Vampire : public ChrP2 {
    COMPONENT(Vampire)
public:
    static constexpr float kEatSeconds = 5;
    static constexpr float kHealRatio = 0.3f;

    float attack_cooling_full = 10;
    float attack_cooling = 0;
    bool is_attack = false;
    Ref<GameObject> dead_body_pos;
    Ref<GameObject> dead_body;

    void Remap(const Remapper& r) override;
    void Update() override;
    void SetAnimInteger(const std::string& name, int state) override;
    void SetAnimWalk() override;

    float GetMinMonster(GameObject*& obj) const;

private:
    void Eat(GameObject* prey);
};

}  // namespace td
