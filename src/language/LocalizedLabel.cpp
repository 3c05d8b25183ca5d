/*
 * Keeps one Text in step with the language service: Start subscribes and writes the first text,
 * each change runs Localize again, and OnDestroy unsubscribes. Localize looks the key up and
 * SetLabelText does the writing, so a subclass that replaces only Localize keeps the line breaks
 * and the marker colour.
 */
#include "language/LocalizedLabel.h"

#include "engine/GameObject.h"
#include "language/LocalizationService.h"

namespace td {

// A copy subscribes on its own first frame; it must not own (and on destruction remove) the
// original's subscription.
LocalizedLabel::LocalizedLabel(const LocalizedLabel& other)
    : Component(other), key(other.key), text(other.text), missing_color(other.missing_color), marked_(other.marked_),
      authored_color_(other.authored_color_) {}

void LocalizedLabel::Start() {
    if (!text) text = GetComponent<Text>();
    auto* lang = LocalizationService::Instance.get();
    if (!lang) return;
    Ref<LocalizedLabel> self(this);
    handler_ = lang->OnChangeLocalization.Add([self] {
        if (self) self->Localize();
    });
    Localize();
}

void LocalizedLabel::OnDestroy() {
    // The service may be gone by now, and 0 means that Start never subscribed.
    if (auto* lang = LocalizationService::Instance.get(); lang && handler_) lang->OnChangeLocalization.Remove(handler_);
    handler_ = 0;
}

void LocalizedLabel::Localize() {
    if (auto* lang = LocalizationService::Instance.get()) SetLabelText(lang->GetTextByKey(key));
}

void LocalizedLabel::SetLabelText(const std::string& value) {
    if (!text) return;
    std::string shown;
    shown.reserve(value.size());
    for (size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == 'n') {
            shown += '\n';
            ++i;
        } else {
            shown += value[i];
        }
    }
    text->text = shown;

    bool missing = value == LocalizationService::EmptyMarker || value == LocalizationService::ErrorMarker(key);
    // Saved only when going from normal to marked. A second missing text in a row would otherwise
    // store missing_color as the authored colour.
    if (missing && !marked_) authored_color_ = text->color;
    if (missing)
        text->color = missing_color;
    else if (marked_)
        text->color = authored_color_;
    marked_ = missing;
}

}  // namespace td
