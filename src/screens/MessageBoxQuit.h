// The confirmation of ending a run, opened by the run's restart button and by the settings'
// exit button. The game pauses while it is up; OK ends the run through the settlement (which
// pays the run's gems), either cancel button resumes it.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Button;

class MessageBoxQuit : public Singleton<MessageBoxQuit> {
    COMPONENT(MessageBoxQuit)
public:
    Ref<Button> btn_ok;
    Ref<Button> btn_cancel;
    Ref<Button> btn_cancel2;

    void Remap(const Remapper& r) override;
    void Start() override;

    void Show();
    void Hide();
    bool IsShown() const;
    void btn_ok_click();
};

}  // namespace td
