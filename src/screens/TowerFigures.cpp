/*
 * Works out a tower's combat and experience figures and turns them into lines of text. Of reads
 * the tower, the next round's armour and the run's kill counts into plain values; Text calls it
 * and picks the lines that suit the kind of tower. Figures whose source is absent keep their zero
 * defaults.
 */
#include "screens/TowerFigures.h"

#include "characters/towers/ChrP1.h"
#include "characters/towers/FiringTower.h"
#include "characters/towers/RockTower.h"
#include "core/RunStats.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"
#include "waves/NextDayView.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

std::string Line(const char* key, const std::vector<std::string>& args) {
    // Without a localization service the key itself serves as the format.
    const LocalizationService* lang = LocalizationService::Instance.get();
    return FormatText(lang ? lang->GetTextByKey(key) : key, args);
}

}  // namespace

TowerFigures::Values TowerFigures::Of(const ChrP1& tower) {
    Values v;
    const auto* gun = dynamic_cast<const FiringTower*>(&tower);
    v.fires = gun != nullptr;
    v.levels = dynamic_cast<const RockTower*>(&tower) == nullptr;
    v.range = tower.attack_range;
    if (const NextDayView* next = NextDayView::Instance.get()) v.armor = next->shown_armor;
    // The interval test prevents a division by zero. An interval of 0.5 gives 2 shots a second;
    // with 3 hits of 10 damage each that makes 60 damage a second.
    if (v.fires && tower.attack_interval > 0) {
        v.shots_per_second = 1 / tower.attack_interval;
        v.damage_per_second = gun->HitDamageAgainst(v.armor) * static_cast<float>(gun->HitsPerAttack()) * v.shots_per_second;
    }
    // A need of 0 or less leaves next_level at 0, which Text reads as the top level. Rounding up
    // keeps a fraction from showing as done: need 100 with 60.5 gained shows 40.
    if (const float need = tower.ExpForNextLevel(); need > 0) {
        v.exp_to_next = std::max(0, static_cast<int>(std::ceil(need - tower.exp)));
        v.next_level = tower.level + 1;
    }
    if (const RunStats* stats = RunStats::Instance.get()) v.kills = stats->KillsBy(&tower);
    return v;
}

std::string TowerFigures::Text(const ChrP1& tower) {
    const Values v = Of(tower);
    if (!v.levels) return "";
    std::string out;
    // Puts the line break before each line but the first, so the text never ends in an empty line.
    auto add = [&out](const std::string& line) { out += (out.empty() ? "" : "\n") + line; };
    if (v.fires) {
        add(Line("detail_range", {ShortNumber(v.range)}));
        add(Line("detail_shots", {ShortNumber(v.shots_per_second)}));
        add(Line("detail_dps", {ShortNumber(v.damage_per_second), ShortNumber(v.armor)}));
    }
    add(v.next_level > 0 ? Line("detail_exp", {std::to_string(v.exp_to_next), std::to_string(v.next_level)})
                         : Line("detail_exp_max", {}));
    if (v.fires) add(Line("detail_kills", {std::to_string(v.kills)}));
    return out;
}

}  // namespace td
