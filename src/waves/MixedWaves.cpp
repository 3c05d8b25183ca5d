/*
 * Slips special monsters into the day scheduler's rounds by filling its dispatched_obj cache ahead
 * of time. Update watches for a level boot and hands it to OnBoot, which decides whether the level
 * takes part, plants the patch on the scheduled level and prepares the current and next rounds;
 * after that, clock changes prepare the coming ones. The MixedWavesSpawn component on each
 * template serves twice: PrepareRounds recognises its own cache entries by it, and its Start
 * counts the monsters that reach the board.
 */
#include "waves/MixedWaves.h"

#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "characters/monsters/PumpkinPatch.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "waves/DayManager.h"
#include "waves/MakeAnimalManager.h"
#include "waves/TimeManager.h"

#include <algorithm>

namespace td {

// Anything other than "on" counts as off.
bool MixedWaves::StoredSetting() { return Prefs::GetString(kPreferenceKey) == "on"; }

void MixedWaves::SetStoredSetting(bool on) { Prefs::SetString(kPreferenceKey, on ? "on" : "off"); }

void MixedWaves::SwitchOnForThisRun(bool on) { switched_on_for_run_ = on; }

void MixedWaves::Remap(const Remapper& r) {
    for (auto& [name, tmpl] : kinds) r(tmpl);
    r(pumpkin_patch);
    r(patch);
}

void MixedWaves::Start() {
    // After the scheduler's own listener: a new round has been counted when this one runs.
    if (TimeManager* clock = TimeManager::Instance.get())
        listener_ = clock->OnChangeTime.AddListener([this] { PrepareRounds(false); });
}

void MixedWaves::OnDestroy() {
    if (TimeManager* clock = TimeManager::Instance.get(); clock && listener_) clock->OnChangeTime.RemoveListener(listener_);
    Singleton<MixedWaves>::OnDestroy();
}

void MixedWaves::Update() {
    GameState* gs = GameState::Instance.get();
    TimeManager* clock = TimeManager::Instance.get();
    Player* player = Player::Instance.get();
    if (!gs || !clock || !player) return;
    // A boot resets the clock and the run's counts; a level boots whenever either goes back.
    const int hours = clock->GetDay() * 24 + clock->GetHour();
    // One sign is enough. Day 3 at 05:00 is 77 hours; a reset to day 1 at 08:00 gives 32, which is
    // lower, so the level boots again even at the same checkpoint.
    if (gs->checkpoint != level_ || hours < last_hours_ || player->run_stats.spawned < last_spawned_) OnBoot(gs->checkpoint);
    last_hours_ = hours;
    last_spawned_ = player->run_stats.spawned;
}

void MixedWaves::OnBoot(int level) {
    level_ = level;
    spawned_.clear();
    if (patch) World::Current().Destroy(patch.get());
    patch = nullptr;
    // Settled once per boot: changing the option in mid-level has no effect until the next one.
    active_ = Enabled() && level >= 1;
    if (!active_) return;
    if (level == schedule.patch_level) PlantPatch();
    PrepareRounds(true);
}

// Reached only from Update through OnBoot, so the player and the clock are known to exist.
void MixedWaves::PlantPatch() {
    Player* player = Player::Instance.get();
    Transform* board = player->monster_p2_parent ? player->monster_p2_parent->transform()->parent() : nullptr;
    if (!pumpkin_patch || !board || schedule.patch_cells.empty()) return;
    // Beside the monsters, not among them: vampires and mutants look at every child of the monster parent.
    GameObject* planted = World::Current().Instantiate(pumpkin_patch.get(), board, Vec3::zero);
    auto* holder = planted->GetComponent<PumpkinPatch>();
    if (!holder || !holder->pumpkin) {
        World::Current().Destroy(planted);
        return;
    }
    // The patch starts at the current clock time, and grow receives one position per cell,
    // matching the pumpkin placed there.
    holder->mTime = TimeManager::Instance->GetTime();
    holder->day = holder->mTime.day;
    holder->hour = holder->mTime.hour;
    holder->grow.clear();
    for (const BoardCell& c : schedule.patch_cells) {
        holder->grow.push_back(c.ToLocal());
        World::Current().Instantiate(holder->pumpkin.get(), planted->transform(), c.ToLocal())->name =
            "pumpkin_" + std::to_string(c.x) + "_" + std::to_string(c.y);
    }
    patch = planted;
}

GameObject* MixedWaves::RoundTemplate(const std::string& kind) {
    auto it = kinds.find(kind);
    Player* player = Player::Instance.get();
    MakeAnimalManager* maker = MakeAnimalManager::Instance.get();
    if (it == kinds.end() || !it->second || !player->copy_trans || !maker) return nullptr;
    GameObject* tmpl = World::Current().Instantiate(it->second.get(), player->copy_trans->transform());
    ChrP2* chr = tmpl->GetComponent<ChrP2>();
    if (!chr) {
        World::Current().Destroy(tmpl);
        return nullptr;
    }
    maker->DefaultConfig(chr);
    if (!tmpl->GetComponent<MixedWavesSpawn>()) tmpl->AddComponent<MixedWavesSpawn>();
    return tmpl;
}

void MixedWaves::PrepareRounds(bool replace) {
    DayManager* days = DayManager::Instance.get();
    if (!active_ || !days) return;
    // With round 5 running, a clock change looks at rounds 6 and 7, a boot at 5, 6 and 7.
    const int now = days->round_num;
    bool changed = false;
    // The next two rounds: the scheduler previews one round ahead as a round begins.
    for (int r = replace ? now : now + 1; r <= now + 2; ++r) {
        if (!schedule.IsSpecialRound(level_, r)) continue;
        auto it = days->dispatched_obj.find(r);
        const bool ours = it != days->dispatched_obj.end() && it->second && it->second->GetComponent<MixedWavesSpawn>();
        // Own templates stay in place. One from elsewhere is left alone on a clock change and
        // replaced on a boot.
        if (ours || (it != days->dispatched_obj.end() && it->second && !replace)) continue;
        GameObject* tmpl = RoundTemplate(schedule.KindOfRound(r));
        if (!tmpl) continue;
        // The old template goes only once its replacement exists; when RoundTemplate fails, the
        // cache entry stays as it was.
        if (it != days->dispatched_obj.end() && it->second) World::Current().Destroy(it->second.get());
        days->dispatched_obj[r] = tmpl;
        changed = true;
    }
    // The preview may already show a template that has just been replaced, so it is made again.
    if (changed && replace) days->MakeAnimalPreview();
}

void MixedWavesSpawn::Start() {
    if (MixedWaves* mixed = MixedWaves::Instance.get())
        // The next-round preview copies the template too, but it stays a template.
        if (const ChrP2* chr = GetComponent<ChrP2>(); chr && !chr->is_copy) mixed->CountSpawn(chr->TypeName());
}

}  // namespace td
