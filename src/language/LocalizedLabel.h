// The base of every localized label: holds a text-table key and writes the looked-up text into
// the Text on its own object, again after every change of language.
//
//   auto* label = title->AddComponent<LocalizedLabel>();
//   label->key = "Prompt";            // shown from the first frame on, in the current language
//
// A backslash-n pair in a table text becomes a line break. A missing key (or no key) shows the
// service's marker in red, so untranslated labels stand out; the authored colour comes back
// once the key is found. Subclasses change how a label looks per language by replacing
// Localize(), and write through SetLabelText().
#pragma once

#include "engine/Component.h"
#include "engine/ui/Text.h"

#include <string>

namespace td {

class LocalizedLabel : public Component {
    COMPONENT(LocalizedLabel)
public:
    std::string key;
    Ref<Text> text;  // found on the label's own object when not set
    Color missing_color{1, 0, 0, 1};

    LocalizedLabel() = default;
    LocalizedLabel(const LocalizedLabel& other);
    void Remap(const Remapper& r) override { r(text); }

    void Start() override;
    void OnDestroy() override;

    // Looks the key up and writes it; runs once on the first frame and after every change.
    virtual void Localize();
    void SetLabelText(const std::string& value);

private:
    int handler_ = 0;
    bool marked_ = false;  // currently showing a marker in missing_color
    Color authored_color_ = Color::White();
};

}  // namespace td
