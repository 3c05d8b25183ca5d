// Continuing a run that stopped without its end (a closed window, a crash, a power cut): the
// record is played again, undrawn and as fast as the machine goes, from the start it kept,
// to its last tick, and the run goes on from there.
//
// Playing again never saves: the save record on disk already holds what the run did before
// the stop (a gem spent, a card unlocked), so the preferences' writes are held meanwhile and
// what the replay changed in them is dropped.
#pragma once

#include <cstdint>
#include <string>

namespace td {

class World;
class ReplayRecorder;

struct ResumedRun {
    int level = 0;
    int day = 1;
    int64_t tick = 0;  // ticks since the boot reached
};

// Replaces `world`'s scene with the record's run at its last tick; `recorder` (may be null)
// goes on writing the same file. False with `error` for a record that cannot be read or does
// not fit this game.
bool ResumeRun(World& world, const std::string& path, ReplayRecorder* recorder, ResumedRun& out, std::string& error);

}  // namespace td
