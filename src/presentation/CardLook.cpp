/*
 * Derives a card's state each frame from its lock, kind and count, and recolours the card's parts
 * only when that state or the counted flag changes. The background's original colour is saved at
 * start and serves as the base for later dimming.
 */
#include "presentation/CardLook.h"

#include "engine/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/CardBase.h"
#include "interaction/HammerCard.h"

namespace td {

namespace {

const Color kBadgeHeld = Color::Hex(0xffc83a);
const Color kBadgeNone = Color::Hex(0x3a404c);
const Color kNameHeld = Color::White();
const Color kNameNone = Color::Hex(0xa8aeb8);

Color Scaled(Color c, float k) { return Color(c.r * k, c.g * k, c.b * k, c.a); }

}  // namespace

CardLook::State CardLook::StateOf(const CardBase& card) {
    if (!card.active) return State::Locked;
    // Relies on the enum's order: Hammer1 and everything after it count as hammers. The lock test
    // comes first, so a locked hammer still reads as Locked.
    if (ToInt(card.tower_def) >= ToInt(NodeDef::Hammer1)) return State::Held;  // paid per use
    return card.GetCount() > 0 ? State::Held : State::NoneLeft;
}

Color CardLook::PortraitTint(State s) {
    switch (s) {
        case State::Held: return Color::White();
        case State::NoneLeft: return Color(0.5f, 0.5f, 0.54f, 1);
        case State::Locked: return Color(0.32f, 0.32f, 0.36f, 1);
    }
    return Color::White();
}

void CardLook::Remap(const Remapper& r) {
    r(portrait);
    r(background);
    r(badge);
    r(name);
}

void CardLook::Start() {
    // Saved before any dimming; scaling the current colour instead would darken it further with
    // each change.
    if (background) background_color = background->color;
}

void CardLook::LateUpdate() {
    const CardBase* card = GetComponent<CardBase>();
    if (!card) return;
    const State s = StateOf(*card);
    // Hammers are always ready; their badge counts the free uses left.
    const bool hammer = ToInt(card->tower_def) >= ToInt(NodeDef::Hammer1);
    const int held = hammer ? HammerCard::FreeUses(card->tower_def) : card->GetCount();
    // A locked card gets the grey badge even if cards are held.
    const bool counted = card->active && held > 0;
    // A hammer without free uses has nothing to count.
    if (badge && badge->gameObject()->activeSelf() != (!hammer || held > 0)) badge->gameObject()->SetActive(!hammer || held > 0);
    // drawn_once_ forces the first paint, since a hammer without free uses already matches the
    // initial Held and false. The badge's visibility is settled above, so this return does not
    // hold it back.
    if (drawn_once_ && s == shown_ && counted == counted_) return;
    drawn_once_ = true;
    shown_ = s;
    counted_ = counted;
    if (portrait) portrait->color = PortraitTint(s);
    if (background) background->color = s == State::Held ? background_color : Scaled(background_color, 0.6f);
    if (badge) badge->color = counted ? kBadgeHeld : kBadgeNone;
    if (name) name->color = s == State::Held ? kNameHeld : kNameNone;
    if (Text* count = card->txt_card_count.get()) count->color = counted ? Color::Hex(0x1a1400) : kNameNone;
}

}  // namespace td
