/*
 * Sets size and weight by language name, then writes the looked-up text through SetLabelText.
 */
#include "language/SignUILocalization.h"

#include "language/LocalizationService.h"

namespace td {

void SignUILocalization::Localize() {
    auto* lang = LocalizationService::Instance.get();
    if (!lang || !text) return;
    if (lang->Localization() == "English") {
        text->font_size = 22;
        text->font_style = FontStyle::Normal;
    } else if (lang->Localization() == "Chinese") {
        text->font_size = 29;
        text->font_style = FontStyle::Bold;
    } else {
        // Leaving here skips the text as well, so the previous wording stays together with its
        // style.
        return;
    }
    SetLabelText(lang->GetTextByKey(key));
}

}  // namespace td
