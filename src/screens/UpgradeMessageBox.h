// The confirmation of a star merge with its coin price. The game pauses while it is up; OK
// pays and merges, cancel leaves the board as it was.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;
class ChrP1;
class Text;

class UpgradeMessageBox : public Singleton<UpgradeMessageBox> {
    COMPONENT(UpgradeMessageBox)
public:
    Ref<Button> btn_ok;
    Ref<Button> btn_cancel;
    Ref<Text> txt_coin;
    int coin = 0;
    Ref<ChrP1> upgrade_tower;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Show(ChrP1* chr);
    void Hide();
    bool IsShown() const;
    void btn_ok_click();
    void btn_cancel_click();
};

}  // namespace td
