// The settle button of the endless level: shown during the first hour of every tenth day, it
// ends the run through the settlement.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;

class BtnSettlement : public Singleton<BtnSettlement> {
    COMPONENT(BtnSettlement)
public:
    Ref<Button> btn;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Show();
    void Hide();
    void TimeChange();
    void btn_click();
};

}  // namespace td
