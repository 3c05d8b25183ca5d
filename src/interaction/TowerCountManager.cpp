/*
 * Keeps both counts and their labels in step: adding, removing and resetting all go through the
 * two setters, which accept any number and check no limit.
 */
#include "interaction/TowerCountManager.h"

#include "engine/ui/Text.h"

namespace td {

void TowerCountManager::Remap(const Remapper& r) {
    r(txt_tower_count);
    r(txt_rock_count);
}

void TowerCountManager::SetTowerCount(int count) {
    tower_count = count;
    // A changed limit shows here only at the next call.
    if (txt_tower_count) txt_tower_count->text = std::to_string(tower_count) + " / " + std::to_string(max_tower_count);
}

void TowerCountManager::SetRockCount(int count) {
    rock_count = count;
    if (txt_rock_count) txt_rock_count->text = std::to_string(rock_count) + " / 999";
}

void TowerCountManager::ResetCount() {
    SetTowerCount(0);
    SetRockCount(0);
}

}  // namespace td
