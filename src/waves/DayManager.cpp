/*
 * Runs a level's rounds from two drivers. TimeChange, called by the clock, switches rounds, starts
 * and stops the waves, sends bosses and detects the win; Update merely counts time and asks
 * Dispatche for a monster per entrance. They meet in round_num, is_dispatched, is_boss and
 * dispatched_time_full. Templates are cached by round in dispatched_obj, usually first filled by
 * the preview a round ahead.
 */
#include "waves/DayManager.h"

#include "audio/SoundManager.h"
#include "board/GameBoot.h"
#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "interaction/CoinManager.h"
#include "screens/GameSettlement.h"
#include "waves/DayNumber.h"
#include "waves/MakeAnimalManager.h"
#include "waves/NextDayView.h"
#include "waves/BossNear.h"
#include "waves/TimeManager.h"

#include <limits>

namespace td {

void DayManager::Start() {
    if (auto* clock = TimeManager::Instance.get()) clock->OnChangeTime.AddListener([this] { TimeChange(); });
}

void DayManager::Update() {
    dispatched_time += Time::deltaTime();
    if (dispatched_time >= dispatched_time_full) {
        // A copy: a dispatch never changes the entrances, but the list is not ours.
        std::vector<AStarNode*> starts = GameState::Instance->grid_start;
        for (AStarNode* cell : starts) Dispatche(cell);
        // Subtracting keeps the remainder, so the cadence does not drift: at 1.52 of 1.5 seconds,
        // 0.02 carries over. Time is counted even while Dispatche refuses to send.
        dispatched_time -= dispatched_time_full;
    }
}

void DayManager::Dispatche(const AStarNode* cell) {
    if (!is_dispatched || is_boss) return;
    MTime t = TimeManager::Instance->GetTime();
    // Hour 1 is when TimeChange swaps rounds, and on day 1 hours 8 and 9 give the player time to
    // build.
    if (t.hour == 1) return;
    if (t.day == 1 && (t.hour == 8 || t.hour == 9)) return;
    MakeAnimal(cell);
}

void DayManager::MakeAnimal(const AStarNode* cell) {
    if (!cell) return;
    GameObject* tmpl = GetRoundObj(round_num);
    Player* player = Player::Instance.get();
    if (!tmpl || !player || !player->monster_p2_parent) return;
    GameObject* obj = World::Current().Instantiate(
        tmpl, player->monster_p2_parent->transform(),
        Vector3(static_cast<float>(cell->x), 0, static_cast<float>(cell->y)));
    ChrP2* chr = obj->GetComponent<ChrP2>();
    if (!chr) return;
    player->AddItemP2(chr);
    chr->is_copy = false;
    chr->SetLevel(round_num);
}

GameObject* DayManager::GetRoundObj(int round) {
    auto it = dispatched_obj.find(round);
    // A cached template is reused, so the monster previewed for a round is the one later copied.
    // An entry whose object is gone is replaced. Rounds 5, 10 and so on take a boss.
    if (it != dispatched_obj.end() && it->second.Valid()) return it->second.get();
    MakeAnimalManager* maker = MakeAnimalManager::Instance.get();
    if (!maker) return nullptr;
    GameObject* tmpl = round % 5 == 0 ? maker->GetBoss() : maker->GetNormal();
    dispatched_obj[round] = tmpl;
    return tmpl;
}

void DayManager::MakeAnimalPreview() {
    NextDayView* view = NextDayView::Instance.get();
    // With finish_round 10, round 9 still previews round 10, while round 10 shows the last-round
    // notice.
    if (GameState::Instance->finish_round < round_num + 1) {
        if (view) view->ShowLastRound();
        return;
    }
    GameObject* next = GetRoundObj(round_num + 1);
    if (view && next) view->Show(next, round_num + 1);
}

void DayManager::TimeChange() {
    MTime t = TimeManager::Instance->GetTime();
    const int d = t.day, h = t.hour;
    const int last = GameState::Instance->finish_round;
    if (d >= last) {
        // The 01:00 branch below sets this back to true, but Dispatche sends nothing in that hour
        // and the next call clears it again. The last day therefore gets no regular waves.
        is_dispatched = false;
        if (h >= 6 && Player::Instance->GetChrP2s().empty()) {
            level_won = true;
            // Read before UnlockCheckPoint opens that level; 0 means nothing new was opened. The
            // outcome is set before GameSettlementShow, which would otherwise find Ended and could
            // turn it into Defeat.
            const int opened = NextLevelLocked() ? GameState::Instance->checkpoint + 1 : 0;
            UnlockCheckPoint();
            GameBoot::MarkLevelWon(GameState::Instance->checkpoint);
            if (auto* screen = GameSettlement::Instance.get()) screen->SetOutcome(GameSettlement::Outcome::Victory, opened);
            GameSettlementShow();
        }
    }
    if (h == 23) {
        if ((d + 1) % 5 == 0)
            if (auto* warn = BossNear::Instance.get()) warn->Show();
        is_dispatched = false;
    } else if (h == 1) {
        // Must precede the increment, since round_num is still the key of the round just finished.
        auto it = dispatched_obj.find(round_num);
        if (it != dispatched_obj.end()) {
            if (it->second) World::Current().Destroy(it->second.get());
            dispatched_obj.erase(it);
        }
        round_num += 1;
        MakeAnimalPreview();
        is_dispatched = true;
        if (d < last)
            if (auto* banner = DayNumber::Instance.get()) banner->Show();
        if (d % 5 == 0) {
            is_boss = true;
            const auto& starts = GameState::Instance->grid_start;
            // Calls MakeAnimal directly because Dispatche refuses while is_boss is set. One boss
            // comes from the first entrance, however many there are.
            if (!starts.empty()) MakeAnimal(starts.front());
        } else {
            is_boss = false;
        }
    }
    if (d <= 5)
        dispatched_time_full = 2.1f;
    else
        dispatched_time_full = Random::Range(0, 10) < 8 ? 1.9f : 1.3f;
}

bool DayManager::NextLevelLocked() const {
    GameState* gs = GameState::Instance.get();
    const int c = gs->checkpoint;
    // Levels 1 to 9 have a successor, so the flags read are checkpoint2 to checkpoint10. A flag
    // absent from the save counts as not locked.
    if (c < 1 || c > 9) return false;
    const bool* unlocked = gs->saveJson.Flag("checkpoint" + std::to_string(c + 1));
    return unlocked && !*unlocked;
}

void DayManager::UnlockCheckPoint() {
    if (!NextLevelLocked()) return;
    if (auto* boot = GameBoot::Instance.get()) boot->SetActiveCheckPoint(GameState::Instance->checkpoint + 1);
}

void DayManager::GameSettlementShow() {
    GameState* gs = GameState::Instance.get();
    // Day 1 earns 0 and day 6 earns 50. One level 10 tower of rarity Level2 and one boss would add
    // 3 and 25, for 78 in all.
    const int checkpointGems = 10 * static_cast<int>(TimeManager::Instance->GetDay()) - 10;
    int towerGems = 0;
    for (ChrP1* tower : Player::Instance->GetChrP1s()) {
        if (tower->level != 10) continue;
        if (tower->rarity == TowerRarity::Level2) towerGems += 3;
        if (tower->rarity == TowerRarity::Level3) towerGems += 20;
    }
    const int bossGems = 25 * gs->boss_count;
    if (auto* screen = GameSettlement::Instance.get()) {
        // A win has said so already; otherwise the hearts tell a defeat from an ending by choice.
        const CoinManager* wallet = CoinManager::Instance.get();
        if (screen->pending_outcome() == GameSettlement::Outcome::Ended && wallet && wallet->GetHeart() <= 0)
            screen->SetOutcome(GameSettlement::Outcome::Defeat);
        screen->Show(checkpointGems, towerGems, bossGems);
    }
}

void DayManager::ResetDay() {
    World& world = World::Current();
    for (auto& [round, tmpl] : dispatched_obj)
        if (tmpl) world.Destroy(tmpl.get());
    dispatched_obj.clear();

    Player* player = Player::Instance.get();
    // Copied, as are the towers below, so the loop holds even if Delete edits the player's own
    // list.
    std::vector<ChrP2*> monsters = player->GetChrP2s();
    for (ChrP2* m : monsters) m->Delete();
    std::vector<ChrP1*> towers = player->GetChrP1s();
    for (ChrP1* t : towers) t->Delete();
    player->GetChrP2s().clear();
    player->GetChrP1s().clear();

    for (const Ref<GameObject>& parent : {player->monster_p1_parent, player->monster_p2_parent}) {
        if (!parent) continue;
        for (Transform* child : parent->transform()->children()) world.Destroy(child->gameObject());
    }

    round_num = 1;
    is_boss = false;
    is_dispatched = true;
    level_won = false;
    // Comes last because it reads the reset round_num and refills the emptied cache with round 2.
    MakeAnimalPreview();
}

void DayManager::Resurrection() {
    std::vector<ChrP2*> monsters = Player::Instance->GetChrP2s();
    // Kills through Damage rather than Delete, so monsters go through their ordinary damage
    // handling.
    for (ChrP2* m : monsters) m->Damage(std::numeric_limits<float>::max());
}

}  // namespace td
