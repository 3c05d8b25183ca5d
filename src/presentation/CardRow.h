// Lays the cards of the open tab out in one row, left to right in hierarchy order, centred in
// the row's rectangle.
#pragma once

#include "engine/Component.h"

namespace td {

class CardRow : public Component {
    COMPONENT(CardRow)
public:
    float card_width = 66;
    float spacing = 6;

    void LateUpdate() override;
};

}  // namespace td
