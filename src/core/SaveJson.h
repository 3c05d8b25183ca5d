// The player's lasting progress: gems, volumes, unlocked cards and levels, and the language.
//
// The stored JSON has one member per field, named as the field and in declaration order (the
// order is part of the stored form, which must stay byte-for-byte stable). VisitMembers walks
// the fields in that order and is the one place the order is written down.
#pragma once

#include <optional>
#include <string>

namespace td {

struct SaveJson {
    int gem = 400;
    float sound_bg_volume = 0.3f;
    float sound_effect_volume = 0.5f;
    bool Hammer1 = true, Hammer2 = true, Hammer3 = true;
    bool Tow_Acid1 = true, Tow_Acid2 = false, Tow_Acid3 = false;
    bool Tow_Crossbow1 = true, Tow_Crossbow2 = false, Tow_Crossbow3 = false;
    bool Tow_Crystal1 = true, Tow_Crystal2 = false, Tow_Crystal3 = false;
    bool Tow_Gatling1 = true, Tow_Gatling2 = false, Tow_Gatling3 = false;
    bool Tow_Gauss1 = true, Tow_Gauss2 = false, Tow_Gauss3 = false;
    bool Tow_Mine1 = true, Tow_Mine2 = false, Tow_Mine3 = false;
    bool Tow_Mortar1 = true, Tow_Mortar2 = false, Tow_Mortar3 = false;
    bool Tow_Plasma1 = true, Tow_Plasma2 = false, Tow_Plasma3 = false;
    bool Tow_Radar1 = true, Tow_Radar2 = false, Tow_Radar3 = false;
    bool Tow_Rock = true;
    bool Tow_Rocket1 = true, Tow_Rocket2 = false, Tow_Rocket3 = false;
    bool Tow_Tesla1 = true, Tow_Tesla2 = false, Tow_Tesla3 = false;
    bool checkpoint1 = true, checkpoint2 = false, checkpoint3 = false, checkpoint4 = false,
         checkpoint5 = false, checkpoint6 = false, checkpoint7 = false, checkpoint8 = false,
         checkpoint9 = false, checkpoint10 = true;
    std::string language = "eng";

    // Calls visit(name, field) for every field in declaration order.
    template <class Self, class Visit>
    static void VisitMembers(Self& s, Visit&& visit) {
        visit("gem", s.gem);
        visit("sound_bg_volume", s.sound_bg_volume);
        visit("sound_effect_volume", s.sound_effect_volume);
        visit("Hammer1", s.Hammer1), visit("Hammer2", s.Hammer2), visit("Hammer3", s.Hammer3);
        visit("Tow_Acid1", s.Tow_Acid1), visit("Tow_Acid2", s.Tow_Acid2), visit("Tow_Acid3", s.Tow_Acid3);
        visit("Tow_Crossbow1", s.Tow_Crossbow1), visit("Tow_Crossbow2", s.Tow_Crossbow2);
        visit("Tow_Crossbow3", s.Tow_Crossbow3);
        visit("Tow_Crystal1", s.Tow_Crystal1), visit("Tow_Crystal2", s.Tow_Crystal2);
        visit("Tow_Crystal3", s.Tow_Crystal3);
        visit("Tow_Gatling1", s.Tow_Gatling1), visit("Tow_Gatling2", s.Tow_Gatling2);
        visit("Tow_Gatling3", s.Tow_Gatling3);
        visit("Tow_Gauss1", s.Tow_Gauss1), visit("Tow_Gauss2", s.Tow_Gauss2), visit("Tow_Gauss3", s.Tow_Gauss3);
        visit("Tow_Mine1", s.Tow_Mine1), visit("Tow_Mine2", s.Tow_Mine2), visit("Tow_Mine3", s.Tow_Mine3);
        visit("Tow_Mortar1", s.Tow_Mortar1), visit("Tow_Mortar2", s.Tow_Mortar2);
        visit("Tow_Mortar3", s.Tow_Mortar3);
        visit("Tow_Plasma1", s.Tow_Plasma1), visit("Tow_Plasma2", s.Tow_Plasma2);
        visit("Tow_Plasma3", s.Tow_Plasma3);
        visit("Tow_Radar1", s.Tow_Radar1), visit("Tow_Radar2", s.Tow_Radar2), visit("Tow_Radar3", s.Tow_Radar3);
        visit("Tow_Rock", s.Tow_Rock);
        visit("Tow_Rocket1", s.Tow_Rocket1), visit("Tow_Rocket2", s.Tow_Rocket2);
        visit("Tow_Rocket3", s.Tow_Rocket3);
        visit("Tow_Tesla1", s.Tow_Tesla1), visit("Tow_Tesla2", s.Tow_Tesla2), visit("Tow_Tesla3", s.Tow_Tesla3);
        visit("checkpoint1", s.checkpoint1), visit("checkpoint2", s.checkpoint2);
        visit("checkpoint3", s.checkpoint3), visit("checkpoint4", s.checkpoint4);
        visit("checkpoint5", s.checkpoint5), visit("checkpoint6", s.checkpoint6);
        visit("checkpoint7", s.checkpoint7), visit("checkpoint8", s.checkpoint8);
        visit("checkpoint9", s.checkpoint9), visit("checkpoint10", s.checkpoint10);
        visit("language", s.language);
    }

    // The flag named `name` ("Tow_Acid2", "checkpoint7", "Hammer1"), or null.
    bool* Flag(const std::string& name);

    // Compact JSON, members in declaration order.
    std::string ToJson() const;
    // Reads a record. Members that are missing, or of the wrong type, keep the values of a new
    // record; unknown members are ignored. Text that is not a JSON object gives nothing, with
    // the reason in `error`.
    static std::optional<SaveJson> FromJson(const std::string& text, std::string* error = nullptr);

    bool operator==(const SaveJson&) const = default;
};

}  // namespace td
