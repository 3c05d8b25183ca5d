// A label whose text is made by code (a number in a format from the text table), kept up to
// date every frame and in the current language's font.
//
//   label->gameObject()->AddComponent<LiveLabel>()->make = [] { return FormatText(...); };
#pragma once

#include "engine/Component.h"

#include <functional>
#include <string>

namespace td {

class LiveLabel : public Component {
    COMPONENT(LiveLabel)
public:
    std::function<std::string()> make;
    void Update() override;
    // Only the picture shows the text: a world nothing draws makes no captions.
    bool PresentationOnly() const override { return true; }

private:
    std::string language_;
};

}  // namespace td
