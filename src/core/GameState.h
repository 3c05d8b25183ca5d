// The game-state service: lives as long as the game and holds what many systems share — the
// live board and its start and end cells, the tap mode and selection, the level being played,
// the card inventory, the price, experience and armour rules, and the loaded save record.
//
// On creation (after the language service exists) it derives the save key from the device,
// loads the record or writes a fresh one, applies the saved language, fills the inventory and
// follows language changes from then on.
//
//   int price = GameState::GetTowerPayCoin(NodeDef::GaussTower2);
//   StartCoroutine(GameState::Invoke_Method([this] { LaunchBullet(); }, 0.3f));
//   GameState::Instance->saveJson.gem += 25; GameState::Instance->save();
#pragma once

#include "core/AStarNode.h"
#include "core/GameEnums.h"
#include "core/SaveJson.h"
#include "engine/Singleton.h"
#include "engine/Math.h"
#include "engine/Routine.h"

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace td {
class LocalizationService;

class GameState : public Singleton<GameState> {
    COMPONENT(GameState)
public:
    static constexpr int grid_width = 19;
    static constexpr int grid_height = 19;
    using Board = std::array<std::array<AStarNode, grid_height>, grid_width>;

    AdChannel ad_channel = AdChannel::TapTap;
    Ref<GameObject> select_card;
    Ref<GameObject> select_tower;
    ClickFloorBehavior click_floor_bhv = ClickFloorBehavior::AddItem;
    std::vector<AStarNode*> grid_start;          // entrances of the current level, into game_layout
    std::vector<AStarNode*> grid_start_prefab;   // the three possible entrances, into game_layout
    AStarNode* grid_end = nullptr;
    // The live board, indexed [x][y]. The nodes stay at their addresses for the whole game, so
    // paths and entrances may point at them; a board reset rewrites their contents. Until the
    // first reset every cell is None (nothing placed, nothing walkable).
    Board game_layout = MakeBoard();
    Rect camera_rect{2, 0.5f, 6, 11};
    std::array<int, 11> levelup_exp{0, 30, 30, 30, 30, 40, 40, 40, 40, 40, 50};
    int finish_round = 10;
    int checkpoint = 1;
    int boss_count = 0;
    SaveJson saveJson;
    // The save cipher's key text, derived from the device when the service is created.
    static inline std::string key;
    std::map<NodeDef, int> cards;

    GameState() = default;
    GameState(const GameState& other);

    void Awake() override;
    void OnDestroy() override;

    // Prices; 0 for every value without a price.
    static int GetUpgradeCoin(Star star);
    static int GetTowerUnlockGem(NodeDef def);
    static int GetTowerPayCoin(NodeDef def);
    // Damage left after armour, in single precision.
    static float CountDamage(float damage, float armor);
    // A routine that waits `delaySeconds` of game time, then calls `action` once. Start it on
    // one of your own components; it is lost if that component goes first.
    static Routine Invoke_Method(std::function<void()> action, float delaySeconds);
    // Whether [x01, x02] x [y01, y02] and [x11, x12] x [y11, y12] overlap or touch; either end
    // of an interval may be the smaller.
    static bool is_rect_intersect(float x01, float x02, float y01, float y02, float x11, float x12, float y11,
                                  float y12);
    // Card counts of a new run: every kind 9 to 109 at 0, five rocks.
    void ResetState();
    // Follows the language service into the record, and writes it.
    void OnChangeLocalization();

    // What the last load found wrong with the stored record, for the player to be told once.
    enum class RecordNotice { None, KeptAside, Lost };
    static inline RecordNotice record_notice = RecordNotice::None;

    // The save record (stored encrypted under one preference key).
    SaveJson NewSaveJson() const;
    // The record of a first start or after an unreadable one: "New" values in the language the
    // player sees (the stored choice or the system's; "ch" for Chinese, else "eng").
    SaveJson FreshSaveJson() const;
    void save();
    // True when a stored record was read. An unreadable stored value is kept under the backup
    // key and replaced by a fresh record.
    bool load(SaveJson& saveJson);
    static std::string Encrypt(const std::string& toEncrypt);
    static std::optional<std::string> Decrypt(const std::string& toDecrypt, std::string* error = nullptr);
    static std::string GetMD5(const std::string& msg);

private:
    static Board MakeBoard();
    bool Unreadable(const std::string& stored, const std::string& why, SaveJson& saveJson);
    void KeepAside(const std::string& stored);
    int language_handler_ = 0;
    Ref<LocalizationService> language_service_;
};

}  // namespace td
