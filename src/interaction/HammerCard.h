// A hammer: tapping it selects a core upgrade, and the next tap on a tower fits that core for
// the hammer's coin price. A hammer is never placed and has no count of its own, except the
// free uses a paid draw may grant: while it holds some, a use takes one of them instead of coins.
#pragma once

#include "interaction/CardBase.h"

namespace td {

class HammerCard : public CardBase {
    COMPONENT(HammerCard)
public:
    Ref<Text> txt_coin;
    int card_coin = 0;
    UpdateCore core_type = UpdateCore::None;

    void Remap(const Remapper& r) override;
    void Start() override;

    void btn_card_click() override;
    void SetCount(int num) override;
    int GetCount() const override { return 0; }
    void AddCount() override;
    void DiffCount() override {}
    int GetCoin() const { return card_coin; }

    // Free uses held for this hammer's kind in the run's inventory.
    static int FreeUses(NodeDef hammer);
    static void AddFreeUses(NodeDef hammer, int uses);
    // Pays for one use: a free use when there is one, else the coin price. False when neither.
    bool PayUse();

private:
    void ShowFreeUses();
};

}  // namespace td
