// The two language buttons: one switches the game to English, the other to Chinese.
#pragma once

#include "engine/Component.h"
#include "engine/ui/Button.h"

namespace td {

class LocalizationChange : public Component {
    COMPONENT(LocalizationChange)
public:
    Ref<Button> btn_english;
    Ref<Button> btn_chinese;

    void Remap(const Remapper& r) override {
        r(btn_english);
        r(btn_chinese);
    }
    void Start() override;
    void btn_english_click();
    void btn_chinese_click();
};

}  // namespace td
