// Tells the player, once per run of the program and in the game's own prompt box, what went
// wrong with the save: a record that could not be read (and was kept aside, or could not be),
// or a data folder that cannot be written (read-only or full). The terminal gets its log line
// as well; this is for a player who never sees the terminal.
//
// Lives on the prompt box's object (the box lies over every other dialog, the level select
// included, while it is shown).
#pragma once

#include "engine/Component.h"

namespace td {

class SaveNotice : public Component {
    COMPONENT(SaveNotice)
public:
    void Update() override;
    // The text keys of the three notices.
    static constexpr const char* kKeptAside = "save_kept_aside";
    static constexpr const char* kLost = "save_lost";
    static constexpr const char* kNotWritable = "save_not_writable";
    // Lets a new run of the game (a test) be told again.
    static void Forget() { said_record_ = said_unwritable_ = false; }

private:
    static inline bool said_record_ = false;
    static inline bool said_unwritable_ = false;
};

}  // namespace td
