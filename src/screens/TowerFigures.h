// The figures a player decides with, for the description of a tower on the board: reach,
// shots per second, damage per second against the next round's armour, the experience still
// missing to the next level and the kills so far. Each line comes from the text tables.
//
//   detail_form->txt_figures->text = TowerFigures::Text(*tower);
#pragma once

#include <string>

namespace td {

class ChrP1;

class TowerFigures {
public:
    struct Values {
        bool fires = false;      // towers that shoot; aura towers and rocks have no shots
        bool levels = false;     // gains experience (every tower but the rock)
        float range = 0;
        float shots_per_second = 0;
        float armor = 0;         // of the next round's monster (the last one shown)
        // Against one monster: a hit's damage after that armour (less the part a bolt ignores),
        // times the hits of a salvo and the rate. Splash, chains and burns reach others too.
        float damage_per_second = 0;
        int exp_to_next = 0;     // 0 at the top level
        int next_level = 0;
        int kills = 0;
    };

    static Values Of(const ChrP1& tower);
    // The lines in the current language; empty for a rock.
    static std::string Text(const ChrP1& tower);
};

}  // namespace td
