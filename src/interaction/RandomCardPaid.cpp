/*
 * Holds the draw shared by the shop buttons; each subclass supplies only its table of grades,
 * currency and price. A click rolls a grade, picks a card from its pool, pays, and only then
 * grants anything. Hammers get their free uses here, and both hammers and towers go on to
 * ShowCardManager.
 */
#include "interaction/RandomCardPaid.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/ui/Button.h"
#include "interaction/CoinManager.h"
#include "interaction/HammerCard.h"
#include "screens/ShowCardManager.h"
#include "waves/DayManager.h"

namespace td {

namespace {

std::vector<NodeDef> Plus(std::vector<NodeDef> a, std::initializer_list<NodeDef> more) {
    a.insert(a.end(), more);
    return a;
}

// Gives 0 to 2 for the three hammers, whose ids must be consecutive, and -1 for any other card.
// The result indexes hammer_uses_max.
int HammerIndex(NodeDef def) {
    const int i = ToInt(def) - ToInt(NodeDef::Hammer1);
    return i >= 0 && i < 3 ? i : -1;
}

}  // namespace

std::vector<NodeDef> RandomCardPaid::Tier(int tier) {
    std::vector<NodeDef> out;
    // Tier 1 adds 0 to the base kind and tier 3 adds 2, so the tiers of a family must have
    // consecutive ids.
    for (NodeDef base : kTowerBaseKinds) out.push_back(static_cast<NodeDef>(ToInt(base) + tier - 1));
    return out;
}

void RandomCardPaid::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_click(); });
}

size_t RandomCardPaid::GradeOf(const Table& t, int roll) {
    // The first match wins, so the grades must be listed with rising bounds. In RandomCardCoin1 a
    // roll of 72 passes 55 and 70 and stops at 80, index 2.
    for (size_t i = 0; i < t.grades.size(); ++i)
        if (t.grades[i].up_to >= roll) return i;
    return static_cast<size_t>(t.fallback);
}

bool RandomCardPaid::Pay(const Table& t) const {
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet) return false;
    return t.currency == Payment_Method::Gem ? wallet->DiffGem(t.price) : wallet->DiffCoin(t.price);
}

void RandomCardPaid::btn_click() {
    const Table& t = table();
    const DayManager* days = DayManager::Instance.get();
    const int day = days ? days->GetDay() : 1;
    // The upper end is exclusive, so 100 is the highest roll. On day 60 the rolls run from 60 to
    // 100, and a grade bounded by 55 can no longer come up.
    const std::vector<NodeDef>& pool = t.grades[GradeOf(t, Random::Range(day, 101))].pool;
    const NodeDef def = pool[static_cast<size_t>(Random::Range(0, static_cast<int>(pool.size())))];
    // The card is already chosen here but nothing has been given, so a failed payment can simply
    // return.
    if (!Pay(t)) return;
    if (int h = HammerIndex(def); h >= 0) {
        HammerCard::AddFreeUses(def, Random::Range(1, t.hammer_uses_max[h]));
    }
    if (ShowCardManager* reveal = ShowCardManager::Instance.get()) reveal->Show(def);
}

const RandomCardPaid::Table& RandomCardCoin::table() const {
    // The last list is an exclusive limit: hammer 1 brings 1 to 4 free uses and hammer 2 brings 1
    // or 2.
    static const Table t{{{90, Plus(Tier(1), {NodeDef::Hammer1})}, {100, Plus(Tier(2), {NodeDef::Hammer2})}},
                         0, Payment_Method::Coin, 500, {5, 3, 1}};
    return t;
}

const RandomCardPaid::Table& RandomCardCoin1::table() const {
    static const Table t{{{55, Tier(1)}, {70, Tier(1)}, {80, Tier(1)}, {87, Tier(2)}, {95, Tier(2)}, {100, Tier(2)}},
                         5, Payment_Method::Coin, 500, {1, 1, 1}};
    return t;
}

const RandomCardPaid::Table& RandomCardGem::table() const {
    static const Table t{{{70, Tier(3)}, {100, Plus(Tier(2), {NodeDef::Hammer2, NodeDef::Hammer3})}},
                         1, Payment_Method::Gem, 100, {1, 5, 3}};
    return t;
}

const RandomCardPaid::Table& RandomCardGem1::table() const {
    static const Table t{{{5, Tier(2)}, {10, Tier(2)}, {15, Tier(2)}, {65, Tier(3)}, {90, Tier(3)}, {100, Tier(3)}},
                         5, Payment_Method::Gem, 100, {1, 1, 1}};
    return t;
}

}  // namespace td
