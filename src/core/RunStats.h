// The figures of one run, for the settlement's second page and the headless report: kills,
// damage and kill coins per tower family, the longest-lived tower, hearts lost per entrance.
//
// The board tells it what happens (a tower built or gone, damage dealt, a kill paid, a monster
// through); it never changes the game. Damage is credited to the tower whose attack is being
// carried out, which the attack code names for the moment with a Credit:
//
//   { RunStats::Credit credit(source.get());   // a shell hitting, an effect ticking
//     monster->Damage(damage); }
//
// Damage no tower dealt (a creature's bomb, a resurrection clearing the board) and kills with
// no damage credited count under the family "other", so every column adds up to the run's
// totals.
#pragma once

#include "core/GameEnums.h"
#include "engine/Pool.h"
#include "engine/Singleton.h"

#include <array>
#include <string>
#include <unordered_map>

namespace td {

class RunStats : public Singleton<RunStats> {
    COMPONENT(RunStats)
public:
    // Tower families in card order, then the rock, then "other".
    static constexpr int kFamilies = 13;
    static constexpr int kOther = kFamilies - 1;
    static constexpr int kEntrances = 3;

    struct Family {
        int kills = 0;
        double damage = 0;
        int coins = 0;
    };
    struct Longest {
        NodeDef def = NodeDef::Empty;  // Empty when no tower was ever built
        double seconds = 0;
    };

    // Family index of a kind (kOther for anything that is not a tower or rock).
    static int FamilyOf(NodeDef def);
    // Text-table key of a family's name.
    static const char* FamilyKey(int family);

    // Scoped: damage dealt while it lives is the tower's.
    class Credit {
    public:
        explicit Credit(const void* tower);
        ~Credit();
        Credit(const Credit&) = delete;
        Credit& operator=(const Credit&) = delete;

    private:
        const void* previous_;
    };

    void Reset();
    void NoteTowerBuilt(const void* tower, NodeDef def);
    void NoteTowerGone(const void* tower);
    void NoteDamage(const void* victim, float amount);
    void NoteKill(const void* victim, int coins);
    // Entrances by their fixed number: 0 the main one, 1 and 2 the side doors.
    void NoteSpawn(const void* monster, int entrance);
    void NoteArrival(const void* monster, int hearts);

    const Family& family(int i) const { return families_[static_cast<size_t>(i)]; }
    int hearts_lost(int entrance) const { return hearts_[static_cast<size_t>(entrance)]; }
    int arrivals(int entrance) const { return arrivals_[static_cast<size_t>(entrance)]; }
    int TotalKills() const;
    // Kills credited to one standing tower so far in this run.
    int KillsBy(const void* tower) const;
    double TotalDamage() const;
    int TotalCoins() const;
    int TotalHeartsLost() const;
    // Over the towers that went and those still standing, by game time; a rock only when no
    // tower was built.
    Longest LongestLived() const;

    // The figures as one JSON object, for the level report.
    std::string ReportJson() const;

private:
    struct Tower {
        NodeDef def;
        double born;
        double gone = -1;  // still standing while negative
        int kills = 0;
    };
    static inline const void* current_ = nullptr;

    std::array<Family, kFamilies> families_{};
    std::array<int, kEntrances> hearts_{};
    std::array<int, kEntrances> arrivals_{};
    std::unordered_map<const void*, Tower> towers_;
    // victim -> tower that hit it last; a node for every monster hit, so recycled
    std::unordered_map<const void*, const void*, std::hash<const void*>, std::equal_to<const void*>,
                       PoolAllocator<std::pair<const void* const, const void*>>>
        last_hit_;
    std::unordered_map<const void*, int> entrance_;          // monster -> where it came in
    Longest longest_gone_;
};

}  // namespace td
