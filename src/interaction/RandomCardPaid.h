// The four shop draws: two for 500 coins, two for 100 gems. Each rolls a number from the
// current day to 100, takes the first grade of its table whose bound is at least that number
// (the day raises the roll), picks a card of that grade's pool at random and, once the
// price is paid, grants it: a tower card's count rises by one and the card is revealed; a
// hammer gains a few free uses. A draw the wallet cannot pay gives nothing.
//
//   RandomCardCoin   up to 90: tier-1 towers and hammer 1; up to 100: tier-2 and hammer 2
//   RandomCardCoin1  grades up to 55, 70, 80 tier-1 towers; up to 87, 95, 100 tier-2 towers
//   RandomCardGem    up to 70: tier-3 towers; up to 100: tier-2 towers and hammers 2 and 3
//   RandomCardGem1   grades up to 5, 10, 15 tier-2 towers; up to 65, 90, 100 tier-3 towers
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

#include <vector>

namespace td {

class RandomCardPaid : public Component {
public:
    struct Grade {
        int up_to;                  // the largest roll this grade takes
        std::vector<NodeDef> pool;  // the cards it draws from, equally likely
    };
    struct Table {
        std::vector<Grade> grades;
        int fallback = 0;           // grade of a roll above every bound (days past 100)
        Payment_Method currency = Payment_Method::Coin;
        int price = 0;
        // Free uses granted with a hammer: a number from [1, max) for hammers 1, 2 and 3.
        int hammer_uses_max[3] = {1, 1, 1};
    };

    void Start() override;
    void btn_click();
    // The table this button draws from.
    virtual const Table& table() const = 0;

    // The grade index a roll falls in.
    static size_t GradeOf(const Table& t, int roll);
    // The eleven tower kinds of one tier, in draw-button order.
    static std::vector<NodeDef> Tier(int tier);

private:
    bool Pay(const Table& t) const;
};

class RandomCardCoin : public RandomCardPaid {
    COMPONENT(RandomCardCoin)
public:
    const Table& table() const override;
};

class RandomCardCoin1 : public RandomCardPaid {
    COMPONENT(RandomCardCoin1)
public:
    const Table& table() const override;
};

class RandomCardGem : public RandomCardPaid {
    COMPONENT(RandomCardGem)
public:
    const Table& table() const override;
};

class RandomCardGem1 : public RandomCardPaid {
    COMPONENT(RandomCardGem1)
public:
    const Table& table() const override;
};

}  // namespace td
