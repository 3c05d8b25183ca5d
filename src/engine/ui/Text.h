// A UI label: UTF-8 text in a font, size, style, colour and alignment, wrapped to its
// rectangle.
//
//   label->text = "Level 3";
//   label->font = Font::kChinese;           // a font name (see Font.h)
//   label->font_size = 24;
//   label->alignment = TextAnchor::MiddleCenter;
//   if (!label->Fits()) ...                  // would lines be cut off?
#pragma once

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

#include <memory>
#include <string>

namespace td {

class Text : public Graphic {
    COMPONENT(Text)
public:
    std::string text;
    std::string font = Font::kDefault;
    int font_size = 14;
    FontStyle font_style = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float line_spacing = 1;
    HorizontalWrapMode horizontal_overflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode vertical_overflow = VerticalWrapMode::Truncate;
    bool resize_text_for_best_fit = false;
    int resize_text_min_size = 10;
    int resize_text_max_size = 40;

    Text() { raycast_target = false; }

    TextSettings Settings() const;
    // Layout in this label's own rectangle (or `rect`), cached until something changes.
    const TextLayoutResult& Layout() const;
    const TextLayoutResult& Layout(const Rect& rect) const;
    // Every line shows within the rectangle.
    bool Fits() const { return Layout().fits; }
    // Unwrapped size of the text (canvas units).
    float preferredWidth() const;
    float preferredHeight() const;

protected:
    void PopulateMesh(const Rect& rect, float pixelsPerUnit, std::vector<UiMesh>& out) const override;

private:
    struct Cache;
    mutable std::shared_ptr<Cache> cache_;
};

}  // namespace td
