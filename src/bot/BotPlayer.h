// The bot: a player that plays a level by itself, through the buttons, cards and floor taps a
// person uses. It is a component of the game scene, so it plays the same way headless and in
// the window: at a person's pace, one action every `action_interval` seconds of game time.
//
// Each action is the first of these that applies: confirm a star merge it asked for; go on with
// a card it chose (open the card bar, its tab, the card, then the cell); place a rock where it
// lengthens the routes most; place a held tower card where its range covers most route (mines
// on the route, aura towers beside the most firing towers); merge two level-10 towers of the
// same star; draw a card. Its choices depend on the board alone, so the same seed gives the
// same game.
//
//   BotPlayer* bot = BotPlayer::Join(world);   // plays the booted level from the next frame on
#pragma once

#include "core/BoardCell.h"
#include "core/GameEnums.h"
#include "engine/Component.h"

#include <cstdint>
#include <string>

namespace td {

class World;

class BotPlayer : public Component {
    COMPONENT(BotPlayer)
public:
    float action_interval = 0.5f;  // seconds of game time between two actions

    // What the bot has done in this run.
    struct Stats {
        int actions = 0;   // button presses and taps
        int draws = 0;     // draws it paid for
        int placed = 0;    // towers and rocks it built
        int refused = 0;   // placements the floor refused
        int merges = 0;    // star merges confirmed
    } stats;

    // Puts a bot into the running scene of `world`.
    static BotPlayer* Join(World& world);

    void Update() override;
    // Takes the next action now; false when nothing was worth doing.
    bool Act();

private:
    enum class Plan { None, Place, Merge };

    bool Press(const std::string& button);
    bool TapCell(BoardCell c);
    // One step towards placing `plan_kind_`.
    bool StepPlace();
    // One step of the star merge of `merge_raise_` with `merge_material_`.
    bool StepMerge();
    // Chooses what to do next; false when there is nothing to do.
    bool Choose();
    bool ChooseMerge();
    bool CanDraw() const;

    float cooling_ = 0;
    Plan plan_ = Plan::None;
    NodeDef plan_kind_ = NodeDef::Empty;
    BoardCell merge_raise_{}, merge_material_{};
    int merge_step_ = 0;
    uint64_t rockless_layout_ = 0;  // the board on which no rock lengthened the routes
};

// The report's "bot" member, without braces around it: "bot": {...}.
std::string BotReport(const BotPlayer::Stats& stats);

}  // namespace td
