/*
 * Connects two optional buttons to the language service, which loads the chosen table, stores the
 * choice and tells its listeners.
 */
#include "language/LocalizationChange.h"

#include "language/LocalizationService.h"

namespace td {

void LocalizationChange::Start() {
    // Both listeners test this Ref before calling back, so a click that finds it empty does
    // nothing.
    Ref<LocalizationChange> self(this);
    if (btn_english)
        btn_english->onClick.AddListener([self] {
            if (self) self->btn_english_click();
        });
    if (btn_chinese)
        btn_chinese->onClick.AddListener([self] {
            if (self) self->btn_chinese_click();
        });
}

void LocalizationChange::btn_english_click() {
    if (auto* lang = LocalizationService::Instance.get()) lang->SetLocalization("English");
}

void LocalizationChange::btn_chinese_click() {
    if (auto* lang = LocalizationService::Instance.get()) lang->SetLocalization("Chinese");
}

}  // namespace td
