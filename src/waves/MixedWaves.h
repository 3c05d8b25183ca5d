// Mixed waves: an option (off unless the player or the command line switches it on) under which
// some rounds of the later levels send a special walking kind (zombie, vampire, mutant,
// parasite, laygo) in place of the generated monster, and the endless level grows a pumpkin
// patch whose traps ripen by the clock.
//
// The schedule (which levels, from which day, one round in how many, the kinds in turn, the
// patch's cells) comes from assets/data/mixed_waves.json. A special round's template goes into
// the day scheduler's cache of round templates before the scheduler asks for it, so the
// scheduler previews and dispatches it like any other round, at the same stats and growth. Boss
// rounds keep their boss. With the option off nothing here touches a run.
//
//   MixedWaves::SwitchOnForThisRun(true);          // --mixed-waves
//   mixed->kinds["Vampire"] = vampireTemplate;     // the scene registers each kind's template
#pragma once

#include "engine/Singleton.h"
#include "data/MixedWavesSchedule.h"

#include <map>
#include <string>
#include <vector>

namespace td {

class MixedWaves : public Singleton<MixedWaves> {
    COMPONENT(MixedWaves)
public:
    static constexpr const char* kPreferenceKey = "mixed_waves";

    MixedWavesSchedule schedule;
    std::map<std::string, Ref<GameObject>> kinds;  // kind name -> its template
    Ref<GameObject> pumpkin_patch;                 // template of the patch, with a PumpkinPatch
    Ref<GameObject> patch;                         // the patch planted in this run

    // The player's setting, kept in the preferences.
    static bool StoredSetting();
    static void SetStoredSetting(bool on);
    // --mixed-waves: on for this run whatever the setting says; not kept.
    static void SwitchOnForThisRun(bool on);
    static bool SwitchedOnForThisRun() { return switched_on_for_run_; }
    static bool Enabled() { return switched_on_for_run_ || StoredSetting(); }

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Whether the level running now plays mixed waves (decided when it booted).
    bool Active() const { return active_; }
    // Special monsters that entered the board in this run, by kind.
    const std::map<std::string, int>& Spawned() const { return spawned_; }
    void CountSpawn(const std::string& kind) { ++spawned_[kind]; }

private:
    void OnBoot(int level);
    void PlantPatch();
    // Puts the special templates of the next rounds into the scheduler's cache.
    void PrepareRounds(bool replace);
    GameObject* RoundTemplate(const std::string& kind);

    static inline bool switched_on_for_run_ = false;
    bool active_ = false;
    int level_ = -1;
    int last_hours_ = 0;
    int last_spawned_ = 0;
    int listener_ = 0;
    std::map<std::string, int> spawned_;
};

// Rides on every special monster a mixed round sends; counts it once it is on the board.
class MixedWavesSpawn : public Component {
    COMPONENT(MixedWavesSpawn)
public:
    void Start() override;
};

}  // namespace td
