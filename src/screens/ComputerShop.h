// The shop screen opened by OpenComputer: a page about where gems come from and what they
// buy, with two close buttons. It has no logic of its own and does not pause. It hides at
// (-1236, 0), a little further than the other dialogs.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;

class ComputerShop : public Singleton<ComputerShop> {
    COMPONENT(ComputerShop)
public:
    static constexpr float kHiddenX = -1236;

    Ref<Button> btn_close;
    Ref<Button> btn_close2;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Show();
    void Hide();
    bool IsShown() const;
};

}  // namespace td
