/*
 * Puts a title and a text into one shared box and lifts it above its siblings until it is closed.
 * Both Prompt overloads look up the texts and end in Show, which remembers the box's place before
 * lifting it; Hide puts it back. Start subscribes to language changes with a callback that holds
 * this object, so OnDestroy ends the subscription.
 */
#include "screens/MessageBoxForm.h"

#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "core/DialogRect.h"

namespace td {

void MessageBoxForm::Remap(const Remapper& r) {
    r(btn_close);
    r(title);
    r(content);
}

void MessageBoxForm::Start() {
    if (btn_close) btn_close->onClick.AddListener([this] { Hide(); });
    language_.Subscribe([this] { OnChangeLocalization(); });
}

void MessageBoxForm::OnDestroy() {
    language_.Unsubscribe();
    Singleton<MessageBoxForm>::OnDestroy();
}

void MessageBoxForm::Show(const std::string& title_text, const std::string& content_text) {
    if (title) title->text = title_text;
    if (content) content->text = content_text;
    // Over whatever dialog asked (the settings, the level select), back in its place when closed.
    if (!IsShown() && transform()->parent()) {
        // The place is recorded only when the box was hidden. A second Show while it is up changes
        // the texts but keeps the index, so a box lifted from place 3 still returns to 3.
        resting_index_ = transform()->GetSiblingIndex();
        transform()->SetAsLastSibling();
    }
    SetDialogShown(gameObject(), true);
}

void MessageBoxForm::Hide() {
    SetDialogShown(gameObject(), false);
    // At -1 nothing was lifted, so a Hide without a Show leaves the order alone.
    if (resting_index_ >= 0) transform()->SetSiblingIndex(resting_index_);
    resting_index_ = -1;
}

bool MessageBoxForm::IsShown() const { return IsDialogShown(gameObject()); }

void MessageBoxForm::OnChangeLocalization() { LanguageSubscription::ApplyFont({title, content}); }

void MessageBoxForm::Prompt(const std::string& key) {
    MessageBoxForm* box = Instance.get();
    LocalizationService* lang = LocalizationService::Instance.get();
    if (box && lang) box->Show(lang->GetTextByKey("Prompt"), lang->GetTextByKey(key));
}

void MessageBoxForm::Prompt(const std::string& key, const std::string& arg0) {
    MessageBoxForm* box = Instance.get();
    LocalizationService* lang = LocalizationService::Instance.get();
    if (box && lang) box->Show(lang->GetTextByKey("Prompt"), FormatText(lang->GetTextByKey(key), {arg0}));
}

}  // namespace td
