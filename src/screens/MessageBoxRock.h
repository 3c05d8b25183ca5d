// The confirmation of turning a tower into a rock: the game pauses while it is up; OK removes
// the tower at once, without a refund, and builds a rock in its cell (no card, no path test).
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;
class ChrP1;

class MessageBoxRock : public Singleton<MessageBoxRock> {
    COMPONENT(MessageBoxRock)
public:
    Ref<Button> btn_ok;
    Ref<Button> btn_cancel;
    Ref<Button> btn_cancel2;
    Ref<ChrP1> chr;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Show(ChrP1* tower);
    void Hide();
    bool IsShown() const;
    void btn_ok_click();
};

}  // namespace td
