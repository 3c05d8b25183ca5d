/*
 * Builds the text anew each frame but touches the label only when the text or the language has
 * changed.
 */
#include "language/LiveLabel.h"

#include "engine/GameObject.h"
#include "engine/ui/Text.h"
#include "language/LanguageSubscription.h"
#include "language/LocalizationService.h"

namespace td {

void LiveLabel::Update() {
    Text* t = GetComponent<Text>();
    if (!t || !make) return;
    std::string now = make();
    const LocalizationService* lang = LocalizationService::Instance.get();
    const std::string language = lang ? lang->Localization() : "";
    // The language counts too: a bare number may read the same in both languages yet need another
    // font.
    if (now == t->text && language == language_) return;
    t->text = std::move(now);
    language_ = language;
    LanguageSubscription::ApplyFont({Ref<Text>(t)});
}

}  // namespace td
