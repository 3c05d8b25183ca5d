#include "bot/BotPlayer.h"

#include "board/Player.h"
#include "bot/BotBoard.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerEventData.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardBase.h"
#include "interaction/ClickFloor.h"
#include "interaction/CoinManager.h"
#include "interaction/RandomCard.h"
#include "interaction/StarRule.h"
#include "interaction/TowerCountManager.h"
#include "scene/PlayerHand.h"
#include "screens/UpgradeMessageBox.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

GameState& State() { return *GameState::Instance; }

bool IsAura(NodeDef kind) {
    const NodeDef base = TowerBaseKind(kind);
    return base == NodeDef::RadarTower1 || base == NodeDef::CrystalTower1;
}

// A tower card the bot may build from: a tower kind (not a rock, not a hammer) it holds.
bool IsTowerCard(NodeDef kind) { return TowerBaseKind(kind) != NodeDef::None; }

const char* TabButton(NodeDef kind) {
    if (!IsTowerCard(kind)) return "btn_tab_other";
    static const char* const tabs[] = {"btn_tab1", "btn_tab2", "btn_tab3"};
    return tabs[std::clamp(TowerTier(kind), 1, 3) - 1];
}

// The range a tower of `kind` has when it is built (level 1), from its template.
float RangeOf(NodeDef kind) {
    Player* player = Player::Instance.get();
    const GameObject* model = player ? player->GetMonsterPrefab(kind) : nullptr;
    const ChrP1* tower = model ? model->GetComponent<ChrP1>() : nullptr;
    return tower ? tower->base_attack_range : 0;
}

// Where a card of `kind` does most on the board as it stands.
std::optional<BoardCell> CellFor(NodeDef kind) {
    BotBoard board;
    if (kind == NodeDef::RockTower) return board.BestRock();
    if (StarRule::IsMine(kind)) return board.BestMine();
    if (IsAura(kind)) return board.BestAura(RangeOf(kind));
    return board.BestShooter(RangeOf(kind));
}

// How much a standing tower is worth keeping: the route it covers (aura towers and mines count
// for little, so they are given up first in a merge).
float Worth(const ChrP1* t, const BotBoard& board) {
    if (IsAura(t->detail_def)) return 0;
    return board.Coverage(t->point, std::max(t->attack_range, t->level_attack_range));
}

// What stands on each cell, folded into one number (FNV-1a): equal numbers, same walls.
uint64_t LayoutHash() {
    uint64_t h = 14695981039346656037ull;
    for (const auto& column : State().game_layout)
        for (const AStarNode& n : column) h = (h ^ static_cast<uint64_t>(ToInt(n.value))) * 1099511628211ull;
    return h;
}

// The button of that name a tap would reach; under a panel that slides a button may be out of
// reach for a moment, and then the same button is pressed through its own operation.
Button* FindNamedButton(const std::string& name) {
    if (Button* b = PlayerHand::FindButton(name)) return b;
    for (Button* b : World::Current().FindObjectsOfType<Button>())
        if (b->gameObject()->name == name && b->interactable && b->isActiveAndEnabled()) return b;
    return nullptr;
}

}  // namespace

BotPlayer* BotPlayer::Join(World& world) { return world.CreateObject("Bot")->AddComponent<BotPlayer>(); }

void BotPlayer::Update() {
    GameState* gs = GameState::Instance.get();
    if (!gs || !Player::Instance) return;
    // A paused game waits for the player, except for the merge confirmation the bot opened
    // itself (it pauses the game until answered).
    const bool paused = Time::timeScale() <= 0;
    const bool confirming = plan_ == Plan::Merge && UpgradeMessageBox::Instance && UpgradeMessageBox::Instance->IsShown();
    if (paused && !confirming) return;
    cooling_ += paused ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (cooling_ < action_interval) return;
    cooling_ = 0;
    Act();
}

bool BotPlayer::Act() {
    if (!GameState::Instance || !Player::Instance) return false;
    if (plan_ == Plan::None && !Choose()) return false;
    const bool acted = plan_ == Plan::Place ? StepPlace() : StepMerge();
    if (acted) ++stats.actions;
    return acted;
}

bool BotPlayer::Press(const std::string& name) {
    Button* button = FindNamedButton(name);
    if (!button) return false;
    button->Press();
    return true;
}

bool BotPlayer::TapCell(BoardCell c) {
    ClickFloor* floor = nullptr;
    for (ClickFloor* f : World::Current().FindObjectsOfType<ClickFloor>()) floor = f;
    GameObject* board = World::Current().Find("Board");
    if (!floor || !board) return false;
    // The click the event system hands the floor for a tap on the cell's centre.
    PointerEventData e;
    e.pointerId = -1;
    e.eligibleForClick = true;
    e.pointerPressRaycast.gameObject = Ref<GameObject>(floor->gameObject());
    e.pointerPressRaycast.worldPosition = board->transform()->TransformPoint(c.ToLocal());
    e.pointerCurrentRaycast = e.pointerPressRaycast;
    if (std::optional<Vector2> screen = PlayerHand::CellPoint(c.x, c.y)) e.position = e.pressPosition = *screen;
    floor->OnPointerClick(e);
    return true;
}

bool BotPlayer::CanDraw() const {
    CoinManager* wallet = CoinManager::Instance.get();
    TowerCountManager* counts = TowerCountManager::Instance.get();
    Button* button = FindNamedButton("btn_draw");
    RandomCard* draw = button ? button->GetComponent<RandomCard>() : nullptr;
    if (!wallet || !counts || !draw || wallet->GetCoin() < RandomCard::kPrice) return false;
    if (draw->click_cooling < draw->click_cooling_full) return false;
    // A card that could not be built is money thrown away.
    int held = 0;
    for (auto [kind, count] : State().cards)
        if (IsTowerCard(kind)) held += count;
    return counts->GetTowerCount() + held < TowerCountManager::max_tower_count;
}

bool BotPlayer::Choose() {
    GameState& gs = State();
    TowerCountManager* counts = TowerCountManager::Instance.get();
    const bool room = counts && counts->GetTowerCount() < TowerCountManager::max_tower_count;
    for (auto [kind, count] : gs.cards)
        if (count > 0 && IsTowerCard(kind) && room && Player::GetSaveIsEnable(kind) && CellFor(kind)) {
            plan_ = Plan::Place, plan_kind_ = kind;
            return true;
        }
    // A rock that lengthens nothing stays in hand until the board changes.
    const uint64_t layout = LayoutHash();
    if (gs.cards[NodeDef::RockTower] > 0 && layout != rockless_layout_) {
        if (CellFor(NodeDef::RockTower)) {
            plan_ = Plan::Place, plan_kind_ = NodeDef::RockTower;
            return true;
        }
        rockless_layout_ = layout;
    }
    if (ChooseMerge()) return true;
    if (CanDraw()) {
        const int before = CoinManager::Instance->GetCoin();
        Press("btn_draw");
        if (CoinManager::Instance->GetCoin() < before) ++stats.draws;
        ++stats.actions;
    }
    return false;
}

bool BotPlayer::StepPlace() {
    GameState& gs = State();
    if (gs.cards[plan_kind_] <= 0) {
        plan_ = Plan::None;
        return false;
    }
    const CardBase* selected = gs.select_card ? gs.select_card->GetComponent<CardBase>() : nullptr;
    if (selected && selected->tower_def == plan_kind_ && gs.click_floor_bhv == ClickFloorBehavior::AddItem) {
        plan_ = Plan::None;
        std::optional<BoardCell> cell = CellFor(plan_kind_);
        // The board changed while the card was being chosen: tapping off the board puts it back.
        if (!cell) {
            Player::Instance->CancelSelectCard();
            return true;
        }
        const int before = gs.cards[plan_kind_];
        TapCell(*cell);
        (gs.cards[plan_kind_] < before ? stats.placed : stats.refused) += 1;
        return true;
    }
    BackpackPanelManager* pack = BackpackPanelManager::Instance.get();
    if (!pack) {
        plan_ = Plan::None;
        return false;
    }
    if (!pack->is_show) return Press("btn_cards");
    CardBase* card = pack->FindCard(plan_kind_);
    if (!card) return Press(TabButton(plan_kind_));
    if (Button* b = card->GetComponent<Button>())
        b->Press();
    else
        card->btn_card_click();
    return true;
}

bool BotPlayer::ChooseMerge() {
    Player& player = *Player::Instance;
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet) return false;
    std::optional<BotBoard> board;
    for (int s = static_cast<int>(Star::Star1); s < static_cast<int>(Star::Star5); ++s) {
        const Star star = static_cast<Star>(s);
        if (wallet->GetCoin() < GameState::GetUpgradeCoin(star)) continue;
        std::vector<const ChrP1*> ready;
        for (const ChrP1* t : player.GetChrP1s())
            if (!t->is_death && t->level == 10 && t->star == star && t->detail_def != NodeDef::RockTower) ready.push_back(t);
        // A star needs as many materials as its number.
        if (static_cast<int>(ready.size()) < s + 1) continue;
        if (!board) board.emplace();
        std::stable_sort(ready.begin(), ready.end(),
                         [&](const ChrP1* a, const ChrP1* b) { return Worth(a, *board) > Worth(b, *board); });
        const ChrP1* raise = nullptr;
        for (const ChrP1* t : ready)
            if (Player::GetSaveIsEnable(Player::GetMonsterCardDef(t->detail_def, StarRule::TierForNextStar(star)))) {
                raise = t;
                break;
            }
        // Material turns into a rock where it stands: a mine lies on the route, and a rock there
        // might cut it, so mines are never given up.
        const ChrP1* material = nullptr;
        for (auto it = ready.rbegin(); it != ready.rend() && !material; ++it)
            if (*it != raise && !StarRule::IsMine((*it)->detail_def)) material = *it;
        // Only one material is chosen at a time: higher stars need more, and those are rare enough.
        if (!raise || !material || s != static_cast<int>(Star::Star1)) continue;
        plan_ = Plan::Merge, merge_step_ = 0;
        merge_raise_ = raise->point, merge_material_ = material->point;
        return true;
    }
    return false;
}

bool BotPlayer::StepMerge() {
    GameState& gs = State();
    UpgradeMessageBox* box = UpgradeMessageBox::Instance.get();
    switch (merge_step_++) {
        case 0:
            if (Press("btn_upgrade_star")) return true;
            break;
        case 1:
            TapCell(merge_raise_);
            if (gs.click_floor_bhv == ClickFloorBehavior::AddMaterial) return true;
            break;
        case 2:
            TapCell(merge_material_);
            if (box && box->IsShown()) return true;
            break;
        default:
            if (box && box->IsShown() && box->btn_ok) {
                box->btn_ok->Press();
                ++stats.merges;
                plan_ = Plan::None;
                return true;
            }
            break;
    }
    plan_ = Plan::None;
    return true;
}

std::string BotReport(const BotPlayer::Stats& s) {
    return "\"bot\": {\"actions\": " + std::to_string(s.actions) + ", \"draws\": " + std::to_string(s.draws) +
           ", \"placed\": " + std::to_string(s.placed) + ", \"refused\": " + std::to_string(s.refused) +
           ", \"merges\": " + std::to_string(s.merges) + "}";
}

}  // namespace td
