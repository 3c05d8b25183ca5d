// A screen's hold on the language-change notification: subscribe on the first frame (which
// also runs the handler once), unsubscribe when the screen goes. A copy of a screen starts
// without a subscription of its own.
//
//   void Start() override { language_.Subscribe([this] { OnChangeLocalization(); }); }
//   void OnDestroy() override { language_.Unsubscribe(); ... }
//   void OnChangeLocalization() { LanguageSubscription::ApplyFont({txt_name, txt_detail}); }
#pragma once

#include "engine/Object.h"

#include <functional>
#include <initializer_list>

namespace td {

class Text;

class LanguageSubscription {
public:
    LanguageSubscription() = default;
    LanguageSubscription(const LanguageSubscription&) {}
    LanguageSubscription& operator=(const LanguageSubscription&) = delete;

    void Subscribe(std::function<void()> handler);
    void Unsubscribe();
    // Gives the labels the current language's font.
    static void ApplyFont(std::initializer_list<Ref<Text>> labels);

private:
    int id_ = 0;
};

}  // namespace td
