// The scripted driver: `towerdefense --headless --level N --script FILE` plays the level with
// the lines of FILE, through the same buttons, cards and floor taps a player uses, and the
// level run's report gains what happened on the board. One command per line; # starts a
// comment. The commands are listed once, with their arguments, checks and help, in the table
// of Script.cpp; `towerdefense --help` prints it (ScriptHelp), e.g.:
//
//   wait 2.5                 let 2.5 seconds of game time pass
//   card CrossbowTower1      tap that card in the card bar
//   tap 7 9                  tap cell (7, 9) of the board
//
// Each line prints what it did on stderr; the first line that cannot be done ends the run.
#pragma once

#include "engine/Math.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace td {

struct ScriptStats {
    int placed = 0;   // taps with a card chosen that built a tower or rock
    int refused = 0;  // taps with a card chosen that did not
};

class ScriptRun {
public:
    // `step_frame` runs one frame of the level.
    explicit ScriptRun(std::function<void()> step_frame);
    ~ScriptRun();

    // False with `error` naming the line and what is wrong with it.
    bool Parse(const std::string& text, std::string& error);
    bool Load(const std::string& path, std::string& error);
    // Runs the lines in order; false with `error` at the first one that cannot be done.
    bool Run(std::string& error);
    const ScriptStats& stats() const { return stats_; }
    // Where the last "hover" rested the pointer, for the frames after the script to keep it.
    const std::optional<Vector2>& hovered() const { return hovered_; }

private:
    struct Line;
    bool Do(const Line& line, std::string& said, std::string& error);

    std::function<void()> step_;
    std::vector<Line> lines_;
    ScriptStats stats_;
    std::optional<Vector2> hovered_;
};

// The script commands, in the order `--help` lists them.
std::vector<std::string> ScriptVerbs();
// One line per command ("usage  what it does"), each indented by `indent` spaces.
std::string ScriptHelp(size_t indent);

// The members the report gains, without braces: "placed", "refused", "cards" (held, by kind) and
// "board" (every tower and rock in play with its cell, kind, level and star).
std::string ScriptReport(const ScriptStats& stats);

}  // namespace td
