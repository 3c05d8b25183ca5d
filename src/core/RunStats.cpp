/*
 * Keeps a run's tallies in maps keyed by object addresses, which are compared but not followed. A
 * Credit names the attacking tower, NoteDamage books the amount to that tower's family and
 * remembers it as the victim's last hitter, and NoteKill looks the hitter up to book the kill and
 * its coins. Spawns and arrivals run beside this and tie lost hearts to an entrance. Totals, the
 * longest life and the JSON report are worked out from these tallies on request.
 */
#include "core/RunStats.h"

#include "engine/Time.h"

#include <algorithm>
#include <cstdio>

namespace td {

namespace {

// Indexed by family number, so the order must follow kTowerBaseKinds, with the rock at 11 and
// "other" at 12. ReportName cuts off the six characters of "stats_", so a key needs that prefix.
const char* const kFamilyKeys[RunStats::kFamilies] = {
    "stats_acid",  "stats_crossbow", "stats_mortar", "stats_gatling", "stats_mine",  "stats_gauss", "stats_plasma",
    "stats_tesla", "stats_rocket",   "stats_radar",  "stats_crystal", "stats_rock", "stats_other"};

// Whether `life` of kind `def` beats `best`: any tower beats any rock (rocks stand all run and
// say little), then the longer life; equal lives go to the lower kind, so the answer never
// depends on the order towers are kept in.
bool Beats(NodeDef def, double life, const RunStats::Longest& best) {
    if (best.def == NodeDef::Empty) return true;
    // A tower that lived 5 seconds beats a rock that stood for 300, because best_rock is then
    // true; seconds decide only between two rocks or two non-rocks.
    const bool rock = def == NodeDef::RockTower, best_rock = best.def == NodeDef::RockTower;
    if (rock != best_rock) return best_rock;
    return life > best.seconds || (life == best.seconds && ToInt(def) < ToInt(best.def));
}

// Short names for the report (the text table's keys without their prefix).
std::string ReportName(int family) { return std::string(kFamilyKeys[family]).substr(6); }

}  // namespace

int RunStats::FamilyOf(NodeDef def) {
    // The rock has the fixed slot 11 and skips the search; a kind whose base is not in
    // kTowerBaseKinds falls through to slot 12.
    if (def == NodeDef::RockTower) return kFamilies - 2;
    const NodeDef base = TowerBaseKind(def);
    for (int i = 0; i < static_cast<int>(std::size(kTowerBaseKinds)); ++i)
        if (kTowerBaseKinds[i] == base) return i;
    return kOther;
}

const char* RunStats::FamilyKey(int family) { return kFamilyKeys[std::clamp(family, 0, kFamilies - 1)]; }

// Credits nest: the constructor saves the tower named before and the destructor puts it back, so
// they must end in reverse order of creation, as local variables do. A null tower suspends
// crediting for its scope.
RunStats::Credit::Credit(const void* tower) : previous_(current_) { current_ = tower; }
RunStats::Credit::~Credit() { current_ = previous_; }

void RunStats::Reset() {
    families_ = {};
    hearts_ = {};
    arrivals_ = {};
    towers_.clear();
    last_hit_.clear();
    entrance_.clear();
    longest_gone_ = Longest{};
}

void RunStats::NoteTowerBuilt(const void* tower, NodeDef def) {
    // A freed tower's address can come back: its life is over by then.
    NoteTowerGone(tower);
    towers_[tower] = Tower{def, Time::timeAsDouble()};
}

// The entry stays in towers_ with its end time, so a shell that lands after its tower has gone is
// still credited to the right family. An unknown tower or a second call changes nothing, which
// lets NoteTowerBuilt call this unconditionally.
void RunStats::NoteTowerGone(const void* tower) {
    auto it = towers_.find(tower);
    if (it == towers_.end() || it->second.gone >= 0) return;
    it->second.gone = Time::timeAsDouble();
    const double life = it->second.gone - it->second.born;
    if (Beats(it->second.def, life, longest_gone_)) longest_gone_ = {it->second.def, life};
}

void RunStats::NoteDamage(const void* victim, float amount) {
    int family = kOther;
    if (current_)
        if (auto it = towers_.find(current_); it != towers_.end()) family = FamilyOf(it->second.def);
    families_[static_cast<size_t>(family)].damage += amount;
    // Uncredited damage leaves the last hit as it was, so a victim hurt by a tower and finished by
    // something else still counts as that tower's kill.
    if (current_) last_hit_[victim] = current_;
}

void RunStats::NoteKill(const void* victim, int coins) {
    int family = kOther;
    if (auto hit = last_hit_.find(victim); hit != last_hit_.end()) {
        if (auto it = towers_.find(hit->second); it != towers_.end()) {
            family = FamilyOf(it->second.def);
            it->second.kills += 1;
        }
        last_hit_.erase(hit);
    }
    entrance_.erase(victim);
    families_[static_cast<size_t>(family)].kills += 1;
    families_[static_cast<size_t>(family)].coins += coins;
}

int RunStats::KillsBy(const void* tower) const {
    auto it = towers_.find(tower);
    return it == towers_.end() ? 0 : it->second.kills;
}

void RunStats::NoteSpawn(const void* monster, int entrance) {
    entrance_[monster] = std::clamp(entrance, 0, kEntrances - 1);
    // A monster that left without a kill or an arrival (eaten, thrown off) leaves its last hit
    // behind; a new monster at the same address must not inherit it.
    last_hit_.erase(monster);
}

void RunStats::NoteArrival(const void* monster, int hearts) {
    int entrance = 0;
    if (auto it = entrance_.find(monster); it != entrance_.end()) {
        entrance = it->second;
        entrance_.erase(it);
    }
    last_hit_.erase(monster);
    hearts_[static_cast<size_t>(entrance)] += hearts;
    arrivals_[static_cast<size_t>(entrance)] += 1;
}

int RunStats::TotalKills() const {
    int n = 0;
    for (const Family& f : families_) n += f.kills;
    return n;
}

double RunStats::TotalDamage() const {
    double n = 0;
    for (const Family& f : families_) n += f.damage;
    return n;
}

int RunStats::TotalCoins() const {
    int n = 0;
    for (const Family& f : families_) n += f.coins;
    return n;
}

int RunStats::TotalHeartsLost() const {
    int n = 0;
    for (int h : hearts_) n += h;
    return n;
}

RunStats::Longest RunStats::LongestLived() const {
    // Standing towers are measured up to now without being marked as gone, so this can be asked at
    // any moment of a run.
    Longest best = longest_gone_;
    const double now = Time::timeAsDouble();
    for (const auto& [ptr, t] : towers_) {
        if (t.gone >= 0) continue;
        const double life = now - t.born;
        if (Beats(t.def, life, best)) best = {t.def, life};
    }
    return best;
}

std::string RunStats::ReportJson() const {
    std::string out = "{\"families\": {";
    char buf[256];
    bool first = true;
    for (int i = 0; i < kFamilies; ++i) {
        const Family& f = families_[static_cast<size_t>(i)];
        // Families with nothing to show are left out, so the comma depends on whether one was
        // already written, not on the index.
        if (f.kills == 0 && f.damage == 0 && f.coins == 0) continue;
        std::snprintf(buf, sizeof buf, "%s\"%s\": {\"kills\": %d, \"damage\": %.1f, \"coins\": %d}", first ? "" : ", ",
                      ReportName(i).c_str(), f.kills, f.damage, f.coins);
        out += buf;
        first = false;
    }
    const Longest longest = LongestLived();
    std::snprintf(buf, sizeof buf,
                  "}, \"damage\": %.1f, \"kill_coins\": %d, \"kills\": %d, \"longest_lived\": {\"kind\": %d, "
                  "\"seconds\": %.1f}, \"hearts_lost\": [%d, %d, %d], \"arrivals\": [%d, %d, %d]}",
                  TotalDamage(), TotalCoins(), TotalKills(), ToInt(longest.def), longest.seconds, hearts_[0], hearts_[1],
                  hearts_[2], arrivals_[0], arrivals_[1], arrivals_[2]);
    out += buf;
    return out;
}

}  // namespace td
