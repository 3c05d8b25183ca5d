// Counts the towers and the rocks on the board and holds the tower limit that placement
// checks. The board keeps the counts: one up for every placement, one down for every removal.
#pragma once

#include "engine/Singleton.h"

namespace td {

class Text;

class TowerCountManager : public Singleton<TowerCountManager> {
    COMPONENT(TowerCountManager)
public:
    Ref<Text> txt_tower_count;
    Ref<Text> txt_rock_count;
    int tower_count = 0;
    int rock_count = 0;
    static inline int max_tower_count = 20;

    void Remap(const Remapper& r) override;

    void SetTowerCount(int count);
    void SetRockCount(int count);
    int GetTowerCount() const { return tower_count; }
    int GetRockCount() const { return rock_count; }
    void AddTower() { SetTowerCount(tower_count + 1); }
    void DiffTower() { SetTowerCount(tower_count - 1); }
    void AddRock() { SetRockCount(rock_count + 1); }
    void DiffRock() { SetRockCount(rock_count - 1); }
    void ResetCount();
};

}  // namespace td
