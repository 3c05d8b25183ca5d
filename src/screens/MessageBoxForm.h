// The one prompt box of the game: a title, a text and a close button. Callers pass texts
// already looked up in the language table; the box does not pause the game. Shown, it lies
// over every other dialog of its canvas.
//
//   auto* lang = LocalizationService::Instance.get();
//   MessageBoxForm::Instance->Show(lang->GetTextByKey("Prompt"), lang->GetTextByKey("LackCoin"));
#pragma once

#include "engine/Singleton.h"
#include "language/LanguageSubscription.h"

#include <string>

namespace td {

class Button;
class Text;

class MessageBoxForm : public Singleton<MessageBoxForm> {
    COMPONENT(MessageBoxForm)
public:
    Ref<Button> btn_close;
    Ref<Text> title;
    Ref<Text> content;

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;

    void Show(const std::string& title_text, const std::string& content_text);
    void Hide();
    bool IsShown() const;
    void OnChangeLocalization();

    // Shows the prompt with the title "Prompt" and the body `key`, both from the language table;
    // does nothing in a scene without a box.
    static void Prompt(const std::string& key);
    // The same with the body used as a format text for `args` ({0}, {1}...).
    static void Prompt(const std::string& key, const std::string& arg0);

private:
    LanguageSubscription language_;
    int resting_index_ = -1;  // its place among its siblings while it is lifted over them
};

}  // namespace td
