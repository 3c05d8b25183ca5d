// The bot: a player that plays a level by itself, through the buttons, cards and floor taps a
// person uses. It is a component of the game scene, so it plays the same way headless and in
// the window: at a person's pace, one action every `action_interval` seconds of game time.
//
// Each action is the first of these that applies: step the tutorial on; go on with what it chose
// (a card: open the card bar, its tab, the card, then the cell; a merge: the star button, the
// tower, its materials, the confirmation; an unlock: the locked card and the offer's button; a
// hammer: its card, then the tower); place a held tower card where its range covers most route
// (mines on the route, aura towers beside two or more firing towers, or else as a maze rock);
// place a rock where it lengthens the routes most; pay gems for the next tier's card a merge
// needs; merge two level-10 star-1 towers (none past the first star); draw a card; fit a core with a
// hammer once no draw can be built. Its choices depend on the board, the wallet and the save
// record alone, so the same seed gives the same game.
//
//   BotPlayer* bot = BotPlayer::Join(world);   // plays the booted level from the next frame on
#pragma once

#include "bot/BotBoard.h"
#include "core/BoardCell.h"
#include "core/GameEnums.h"
#include "engine/Component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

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
        int unlocks = 0;   // cards unlocked for gems
        int hammers = 0;   // cores fitted
        int petrified = 0; // towers turned into rocks for the maze
    } stats;

    // Puts a bot into the running scene of `world`.
    static BotPlayer* Join(World& world);

    void Update() override;
    // Takes the next action now; false when nothing was worth doing.
    bool Act();

    // A question the bot asks of the board (BotBoard): which one, and with what range.
    struct Question {
        enum Kind { Rock, Mine, Aura, Shooter } kind;
        float range;
        bool operator==(const Question&) const = default;
    };

private:
    enum class Plan { None, Place, Merge, Unlock, Hammer, Petrify };

    bool Press(const std::string& button);
    bool TapCell(BoardCell c);
    // One step towards placing `plan_kind_`.
    bool StepPlace();
    // One step of the star merge of `merge_raise_` with `merge_materials_`.
    bool StepMerge();
    // One step towards paying gems for the card `plan_kind_`.
    bool StepUnlock();
    // One step towards fitting the core of hammer `plan_kind_` on the tower at `hammer_at_`.
    bool StepHammer();
    // One step towards turning the tower at `petrify_at_` into a rock: tap it, the bar's rock
    // button, the confirmation.
    bool StepPetrify();
    // One step towards tapping the card of `kind`: slide the card bar out, open its tab, tap
    // it. False, and the plan dropped, when the card cannot be reached.
    bool StepToCard(NodeDef kind);
    bool StepGuide();
    // Chooses what to do next; false when there is nothing to do.
    bool Choose();
    bool ChooseMerge();
    bool ChooseUnlock(NodeDef kind);
    bool ChooseHammer();
    bool CanDraw() const;
    // Where a card of `kind` does most on the board as it stands: the board's BestRock,
    // BestMine, BestAura or BestShooter (with the range of the kind's template). The bot asks
    // again every action while it waits for coins or for a card, and a question costs a route
    // search per entrance and cell, so the last answer to each is kept with the board reading
    // it came from and given again while the board reads the same.
    std::optional<BoardCell> CellFor(NodeDef kind) const;
    // Fewer towers stand and wait in hand than the board allows, its last place kept for the maze.
    bool RoomToBuild() const;
    // Every place but the last one holds a tower: that one serves to build rocks from cards.
    static bool MazeSlotOnly();
    static int HeldTowerCards();

    float cooling_ = 0;
    Plan plan_ = Plan::None;
    NodeDef plan_kind_ = NodeDef::Empty;
    BoardCell merge_raise_{}, hammer_at_{}, petrify_at_{};
    bool place_as_rock_ = false;  // the card of `plan_kind_` goes where a rock would, then turns to one
    std::vector<BoardCell> merge_materials_;
    std::vector<NodeDef> unlock_refused_;  // offers that did not open or could not be paid
    int merge_step_ = 0;
    uint64_t rockless_layout_ = 0;  // the board on which no rock lengthened the routes
    struct Answer {
        Question question;
        std::optional<BotBoard::Reading> reading;
        std::optional<BoardCell> cell;
    };
    mutable std::vector<Answer> answers_;  // the last of each question CellFor asked
    mutable BotBoard::WallTrials trials_;  // for the questions' boards
};

// The report's "bot" member, without braces around it: "bot": {...}.
std::string BotReport(const BotPlayer::Stats& stats);

}  // namespace td
