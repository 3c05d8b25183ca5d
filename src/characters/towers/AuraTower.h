// What the two aura families share: they never search, turn or attack; every 1.5 s (the first
// time in their first frame step) they hand a 2-second effect to every other tower strictly
// inside their range, aura towers and rocks excepted. The pulse goes on while the aura tower
// is stopped or a wreck, until it is deleted.
#pragma once

#include "characters/towers/ChrP1.h"

#include <vector>

namespace td {

class AuraTower : public ChrP1 {
public:
    std::vector<Ref<ChrP1>> buff_obj;  // the towers the last pulse reached
    float update_cooling = 1.5f;

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void CheckAttackTarget() override {}
    void TriggerAttack() override {}
    std::string GetDetailName() override;

    // Aura towers, rocks and hammers (codes 100 to 119) take no aura.
    static bool TakesAura(NodeDef kind);

protected:
    // The effect one pulse gives one tower.
    virtual std::unique_ptr<BuffBase> MakeBuff() = 0;
};

}  // namespace td
