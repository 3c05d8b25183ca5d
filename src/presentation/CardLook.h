// How a card in the bar reads at a glance: a card with cards held shows its portrait in full
// colour and its count in a gold badge; a card with none left is dimmed, its badge grey; a
// locked card is darker still under its lock and gem price. Hammers are paid per use and
// always look ready; their badge shows the free uses left.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Object.h"

namespace td {

class CardBase;
class Image;
class Text;

class CardLook : public Component {
    COMPONENT(CardLook)
public:
    enum class State { Held, NoneLeft, Locked };

    Ref<Image> portrait;
    Ref<Image> background;
    Ref<Image> badge;
    Ref<Text> name;
    Color background_color = Color::White();

    static State StateOf(const CardBase& card);
    // The tint of the portrait in each state.
    static Color PortraitTint(State s);

    void Remap(const Remapper& r) override;
    bool PresentationOnly() const override { return true; }
    void Start() override;
    void LateUpdate() override;

private:
    State shown_ = State::Held;
    bool counted_ = false;
    bool drawn_once_ = false;
};

}  // namespace td
