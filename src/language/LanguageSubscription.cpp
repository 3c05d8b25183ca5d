/*
 * Ties a handler to the language service through id_, where 0 means no subscription. Each
 * Subscribe needs its own Unsubscribe, since a second one would overwrite the id needed to remove
 * the first.
 */
#include "language/LanguageSubscription.h"

#include "engine/ui/Text.h"
#include "language/LocalizationService.h"

namespace td {

void LanguageSubscription::Subscribe(std::function<void()> handler) {
    if (LocalizationService* lang = LocalizationService::Instance.get()) id_ = lang->OnChangeLocalization.Add(handler);
    // Runs even without a language service, so the screen still gets its first texts.
    if (handler) handler();
}

void LanguageSubscription::Unsubscribe() {
    if (LocalizationService* lang = LocalizationService::Instance.get(); lang && id_) lang->OnChangeLocalization.Remove(id_);
    id_ = 0;
}

void LanguageSubscription::ApplyFont(std::initializer_list<Ref<Text>> labels) {
    LocalizationService* lang = LocalizationService::Instance.get();
    if (!lang) return;
    for (const Ref<Text>& t : labels)
        if (t) t->font = lang->GetFont();
}

}  // namespace td
