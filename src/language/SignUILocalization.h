// A localized label whose size and weight suit the language: 22 and normal for English, 29 and
// bold for Chinese (whose glyphs read small at the same size). Under any other language it
// leaves the label exactly as it is.
#pragma once

#include "language/LocalizedLabel.h"

namespace td {

class SignUILocalization : public LocalizedLabel {
    COMPONENT(SignUILocalization)
public:
    void Localize() override;
};

}  // namespace td
