/*
 * Runs the level buttons: Start attaches a tap listener to each one and enables those whose
 * checkpoint flag is set in the save record. A tap goes to BtnOnClick, which reads the level from
 * the button's name, looks up its layout and lets BootCheckPoint start it on Player. Show and Hide
 * switch the panel and also stop and start the game through PlayerManager.
 */
#include "board/GameBoot.h"

#include "board/Player.h"
#include "engine/GameObject.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "presentation/UIEventListener.h"
#include "core/DialogRect.h"
#include "screens/MainUIManager.h"
#include "screens/PlayerManager.h"

#include <string>

namespace td {

void GameBoot::Remap(const Remapper& r) {
    r(checkpoints);
    r(checkpoints_event);
    r(checkpoints_lock);
    r(checkpoints_won);
    r(btn_back);
}

void GameBoot::Start() {
    checkpoints_event.clear();
    for (const Ref<GameObject>& button : checkpoints) {
        UIEventListener* listener = button ? button->AddComponent<UIEventListener>() : nullptr;
        if (listener) listener->OnClick.push_back([this](GameObject* gb) { BtnOnClick(gb); });
        // Pushed even when null, so that index level - 1 still finds the right button.
        checkpoints_event.push_back(listener);
    }
    // All listeners start disabled; the loop below enables just the open levels.
    for (const Ref<UIEventListener>& l : checkpoints_event)
        if (l) l->SetEnabled(false);
    SaveJson& save = GameState::Instance->saveJson;
    for (int level = 1; level <= 10; ++level) {
        bool* open = save.Flag("checkpoint" + std::to_string(level));
        if (!open || !*open) continue;
        const size_t i = static_cast<size_t>(level - 1);
        if (i < checkpoints_lock.size() && checkpoints_lock[i]) checkpoints_lock[i]->SetActive(false);
        if (i < checkpoints_event.size() && checkpoints_event[i]) checkpoints_event[i]->SetEnabled(true);
    }
    if (btn_back) btn_back->onClick.AddListener([this] { Back(); });
    ShowWonMarks();
}

bool GameBoot::LevelWon(int level) {
    if (level < 1 || level > 10) return false;
    // The commas at both ends make the search match whole numbers: in ",10," level 1 is not found,
    // because ",1," does not occur.
    const std::string won = "," + Prefs::GetString(kWonKey) + ",";
    if (won.find("," + std::to_string(level) + ",") != std::string::npos) return true;
    // Level 8 can still be inferred from the flag of level 9, but levels 9 and 10 count as won
    // only through the list.
    if (level > 8 || !GameState::instanceExists()) return false;  // level 10 is open from the start
    const bool* next = GameState::Instance->saveJson.Flag("checkpoint" + std::to_string(level + 1));
    return next && *next;
}

void GameBoot::MarkLevelWon(int level) {
    // Asking LevelWon first keeps duplicates out of the list.
    if (level < 1 || level > 10 || LevelWon(level)) return;
    const std::string won = Prefs::GetString(kWonKey);
    Prefs::SetString(kWonKey, won.empty() ? std::to_string(level) : won + "," + std::to_string(level));
}

void GameBoot::ShowWonMarks() {
    for (size_t i = 0; i < checkpoints_won.size(); ++i)
        if (checkpoints_won[i]) checkpoints_won[i]->SetActive(LevelWon(static_cast<int>(i) + 1));
}

bool GameBoot::IsShown() const { return IsDialogShown(gameObject()); }

void GameBoot::Back() {
    Hide();
    World::Current().LoadScene(MainUIManager::kSceneName);
}

const LevelLayout* GameBoot::LayoutOfLevel(int level) const {
    for (const LevelLayout& L : layouts)
        if (L.level == level) return &L;
    return nullptr;
}

void GameBoot::BtnOnClick(GameObject* gb) {
    if (!gb) return;
    for (int level = 1; level <= 10; ++level) {
        // The whole name is compared, so "b10" is not taken for "b1".
        if (gb->name != "b" + std::to_string(level)) continue;
        if (const LevelLayout* L = LayoutOfLevel(level)) BootCheckPoint(L->routine, level);
        return;
    }
}

void GameBoot::BootCheckPoint(int routine, int checkpoint) {
    for (const LevelLayout& L : layouts) {
        if (L.routine != routine) continue;
        // Called before BootGame, while the previous run's state is still in place.
        if (before_boot) before_boot(checkpoint);
        Player::Instance->BootGame(L.Nodes(), checkpoint, L.max_round, L.door1, L.door2);
        Hide();
        return;
    }
}

void GameBoot::SetActiveCheckPoint(int num) {
    GameState* gs = GameState::Instance.get();
    if (num >= 1 && num <= 10) {
        // A number outside 1 to 10 unlocks nothing, but the record is saved all the same.
        const size_t i = static_cast<size_t>(num - 1);
        if (i < checkpoints_event.size() && checkpoints_event[i]) checkpoints_event[i]->SetEnabled(true);
        if (i < checkpoints_lock.size() && checkpoints_lock[i]) checkpoints_lock[i]->SetActive(false);
        if (bool* flag = gs->saveJson.Flag("checkpoint" + std::to_string(num))) *flag = true;
    }
    gs->save();
}

void GameBoot::Show() {
    // Refreshed at each showing, since a level may have been won after Start.
    ShowWonMarks();
    SetDialogShown(gameObject(), true);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStop();
}

void GameBoot::Hide() {
    SetDialogShown(gameObject(), false);
    if (PlayerManager* flow = PlayerManager::Instance.get()) flow->GameStart();
}

}  // namespace td
