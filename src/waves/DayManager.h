// The day-and-round scheduler: turns the clock into the waves of a level.
//
// Each in-game day is one round. From 01:00 (10:00 on day 1) until 23:00 a copy of the round's
// monster template leaves every open entrance at a fixed cadence; every fifth day sends a single
// boss at 01:00 instead. The scheduler previews the next round, announces days and bosses,
// and, from 06:00 of the last day, wins the level at the first hour that finds the board empty.
// Every ending of a run goes through GameSettlementShow.
#pragma once

#include "core/AStarNode.h"
#include "engine/Singleton.h"

#include <map>

namespace td {

class DayManager : public Singleton<DayManager> {
    COMPONENT(DayManager)
public:
    float dispatched_time_full = 1.5f;
    float dispatched_time = 0;
    std::map<int, Ref<GameObject>> dispatched_obj;  // round -> that round's monster template
    bool is_dispatched = true;
    int round_num = 1;
    bool is_boss = false;
    bool level_won = false;  // the last round of this run was cleared (a quit or a lost run also settles)

    void Start() override;
    void Update() override;

    void TimeChange();
    int GetDay() const { return round_num; }
    void AddDay() { round_num += 1; }
    void ResetDay();
    void Resurrection();
    void GameSettlementShow();
    void UnlockCheckPoint();
    // The level after this one is still locked (and there is one to open).
    bool NextLevelLocked() const;

    void Dispatche(const AStarNode* cell);
    void MakeAnimal(const AStarNode* cell);
    GameObject* GetRoundObj(int round);
    void MakeAnimalPreview();
};

}  // namespace td
