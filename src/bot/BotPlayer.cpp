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
#include "interaction/HammerCard.h"
#include "interaction/CoinManager.h"
#include "interaction/RandomCard.h"
#include "interaction/StarRule.h"
#include "interaction/TowerCountManager.h"
#include "runner/PlayerHand.h"
#include "screens/GuideManager.h"
#include "screens/MessageBoxRock.h"
#include "screens/TowerDetailUI.h"
#include "screens/UnlockForm.h"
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

// The highest star the bot merges into the next one.
constexpr int kHighestMergedStar = static_cast<int>(Star::Star1);

// The question CellFor asks of the board for a card of `kind`, and the range it asks it with.
BotPlayer::Question QuestionFor(NodeDef kind) {
    if (kind == NodeDef::RockTower) return {BotPlayer::Question::Rock, 0};
    if (StarRule::IsMine(kind)) return {BotPlayer::Question::Mine, 0};
    return {IsAura(kind) ? BotPlayer::Question::Aura : BotPlayer::Question::Shooter, RangeOf(kind)};
}

std::optional<BoardCell> Ask(const BotBoard& board, BotPlayer::Question q) {
    switch (q.kind) {
        case BotPlayer::Question::Rock: return board.BestRock();
        case BotPlayer::Question::Mine: return board.BestMine();
        case BotPlayer::Question::Aura: return board.BestAura(q.range);
        case BotPlayer::Question::Shooter: break;
    }
    return board.BestShooter(q.range);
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
// reach for a moment, and then the same button is pressed through its own operation. A button
// that is the only one of its name is the answer either way, so the tap's hit test (a walk of
// the whole interface) is only needed between several.
Button* FindNamedButton(const std::string& name) {
    Button* only = nullptr;
    int named = 0;
    for (Button* b : World::Current().FindObjectsOfType<Button>())
        if (b->gameObject()->name == name && b->interactable) only = b, ++named;
    if (named == 0) return nullptr;
    if (named == 1 && only->isActiveAndEnabled()) return only;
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
    const bool confirming =
        (plan_ == Plan::Merge && UpgradeMessageBox::Instance && UpgradeMessageBox::Instance->IsShown()) ||
        (plan_ == Plan::Petrify && MessageBoxRock::Instance && MessageBoxRock::Instance->IsShown());
    if (paused && !confirming) return;
    cooling_ += paused ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (cooling_ < action_interval) return;
    cooling_ = 0;
    Act();
}

bool BotPlayer::Act() {
    if (!GameState::Instance || !Player::Instance) return false;
    // The tutorial covers the board: a player reads it through first.
    if (plan_ == Plan::None && StepGuide()) {
        ++stats.actions;
        return true;
    }
    if (plan_ == Plan::None && !Choose()) return false;
    bool acted = false;
    switch (plan_) {
        case Plan::Place: acted = StepPlace(); break;
        case Plan::Merge: acted = StepMerge(); break;
        case Plan::Unlock: acted = StepUnlock(); break;
        case Plan::Hammer: acted = StepHammer(); break;
        case Plan::Petrify: acted = StepPetrify(); break;
        case Plan::None: break;
    }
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
    Button* button = FindNamedButton("btn_draw");
    RandomCard* draw = button ? button->GetComponent<RandomCard>() : nullptr;
    if (!wallet || !draw || wallet->GetCoin() < RandomCard::kPrice) return false;
    if (draw->click_cooling < draw->click_cooling_full) return false;
    if (RoomToBuild()) return true;
    // The last place on the board turns draws into rocks while a rock still lengthens the routes.
    return MazeSlotOnly() && HeldTowerCards() == 0 && CellFor(NodeDef::RockTower).has_value();
}

std::optional<BoardCell> BotPlayer::CellFor(NodeDef kind) const {
    const Question q = QuestionFor(kind);
    BotBoard board(&trials_);
    auto known = std::find_if(answers_.begin(), answers_.end(), [&](const Answer& a) { return a.question == q; });
    if (known == answers_.end()) known = answers_.insert(answers_.end(), Answer{q, std::nullopt, std::nullopt});
    if (!known->reading || !(*known->reading == board.reading())) {
        known->cell = Ask(board, q);
        known->reading = board.reading();
    }
    return known->cell;
}

int BotPlayer::HeldTowerCards() {
    int held = 0;
    for (auto [kind, count] : State().cards)
        if (count != 0 && IsTowerCard(kind) && Player::GetSaveIsEnable(kind)) held += count;  // most kinds are at 0
    return held;
}

bool BotPlayer::MazeSlotOnly() {
    TowerCountManager* counts = TowerCountManager::Instance.get();
    return counts && counts->GetTowerCount() == TowerCountManager::max_tower_count - 1;
}

bool BotPlayer::StepPetrify() {
    MessageBoxRock* box = MessageBoxRock::Instance.get();
    if (box && box->IsShown()) {
        plan_ = Plan::None;
        if (box->chr && box->chr->point == petrify_at_ && box->btn_ok) {
            box->btn_ok->Press();
            ++stats.petrified;
        } else if (box->btn_cancel) {
            box->btn_cancel->Press();
        }
        return true;
    }
    const AStarNode& node = State().game_layout[static_cast<size_t>(petrify_at_.x)][static_cast<size_t>(petrify_at_.y)];
    const ChrP1* tower = node.script.get();
    // Mines are walked over: a rock in their place could close the last route.
    if (!tower || tower->is_death || node.value == NodeDef::RockTower || StarRule::IsMine(node.value)) {
        plan_ = Plan::None;
        return false;
    }
    TowerDetailUI* bar = TowerDetailUI::Instance.get();
    if (bar && bar->is_show && bar->target.get() == tower) return Press("btn_stone") || (plan_ = Plan::None, false);
    if (State().click_floor_bhv != ClickFloorBehavior::SelectItem) Player::Instance->ResetClickFloor();
    TapCell(petrify_at_);
    return true;
}

bool BotPlayer::Choose() {
    GameState& gs = State();
    TowerCountManager* counts = TowerCountManager::Instance.get();
    const bool room = counts && counts->GetTowerCount() < TowerCountManager::max_tower_count;
    const bool maze = MazeSlotOnly();
    for (auto [kind, count] : gs.cards) {
        if (count <= 0 || !IsTowerCard(kind) || !room) continue;
        // A drawn card of a locked tier waits: the gems go to the tier a merge needs.
        if (!Player::GetSaveIsEnable(kind)) continue;
        if (!maze && CellFor(kind)) {
            plan_ = Plan::Place, plan_kind_ = kind, place_as_rock_ = false;
            return true;
        }
        // With the board's last place kept for the maze, the card stands where a rock would
        // lengthen the routes most and then becomes that rock; so does an aura card with no
        // guns to serve.
        if ((maze || IsAura(kind)) && CellFor(NodeDef::RockTower)) {
            plan_ = Plan::Place, plan_kind_ = kind, place_as_rock_ = true;
            return true;
        }
    }
    // A rock that lengthens nothing stays in hand until the board changes.
    const uint64_t layout = LayoutHash();
    if (gs.cards[NodeDef::RockTower] > 0 && layout != rockless_layout_) {
        if (CellFor(NodeDef::RockTower)) {
            plan_ = Plan::Place, plan_kind_ = NodeDef::RockTower, place_as_rock_ = false;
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
        return false;
    }
    return ChooseHammer();
}

// Taps a card as a finger would: through its button when it has one.
static void TapCard(CardBase* card) {
    if (Button* b = card->GetComponent<Button>())
        b->Press();
    else
        card->btn_card_click();
}

bool BotPlayer::StepToCard(NodeDef kind) {
    BackpackPanelManager* pack = BackpackPanelManager::Instance.get();
    bool pressed = false;
    if (pack && !pack->is_show) {
        pressed = Press("btn_cards");
    } else if (CardBase* card = pack ? pack->FindCard(kind) : nullptr) {
        TapCard(card);
        pressed = true;
    } else if (pack) {
        pressed = Press(TabButton(kind));
    }
    if (!pressed) plan_ = Plan::None;
    return pressed;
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
        std::optional<BoardCell> cell = place_as_rock_ ? CellFor(NodeDef::RockTower) : CellFor(plan_kind_);
        // The board changed while the card was being chosen: tapping off the board puts it back.
        if (!cell) {
            Player::Instance->CancelSelectCard();
            return true;
        }
        const int before = gs.cards[plan_kind_];
        TapCell(*cell);
        const bool placed = gs.cards[plan_kind_] < before;
        (placed ? stats.placed : stats.refused) += 1;
        if (placed && place_as_rock_) plan_ = Plan::Petrify, petrify_at_ = *cell;
        return true;
    }
    return StepToCard(plan_kind_);
}

bool BotPlayer::ChooseUnlock(NodeDef kind) {
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet || Player::GetSaveIsEnable(kind) || TowerBaseKind(kind) == NodeDef::None) return false;
    if (std::find(unlock_refused_.begin(), unlock_refused_.end(), kind) != unlock_refused_.end()) return false;
    const int price = GameState::GetTowerUnlockGem(kind);
    if (price <= 0 || wallet->GetGem() < price) return false;
    // The offer opens only once the tier below is unlocked.
    const int tier = TowerTier(kind);
    if (tier > 1 && !Player::GetSaveIsEnable(Player::GetMonsterCardDef(kind, static_cast<TowerRarity>(tier - 1))))
        return false;
    plan_ = Plan::Unlock, plan_kind_ = kind;
    return true;
}

bool BotPlayer::StepUnlock() {
    UnlockForm* form = UnlockForm::Instance.get();
    if (Player::GetSaveIsEnable(plan_kind_)) {
        plan_ = Plan::None;
        return false;
    }
    if (form && form->IsShown()) {
        const int gems = CoinManager::Instance ? CoinManager::Instance->GetGem() : 0;
        plan_ = Plan::None;
        if (form->btn_unlock && gems >= form->unlock_gem)
            form->btn_unlock->Press();
        else if (form->btn_close)
            form->btn_close->Press();
        if (Player::GetSaveIsEnable(plan_kind_))
            ++stats.unlocks;
        else
            unlock_refused_.push_back(plan_kind_);
        return true;
    }
    // A locked card's tap opens its unlock offer; if it does not, give up on it.
    BackpackPanelManager* pack = BackpackPanelManager::Instance.get();
    const bool tapping = pack && pack->is_show && pack->FindCard(plan_kind_);
    const bool acted = StepToCard(plan_kind_);
    if (tapping && (!form || !form->IsShown())) {
        unlock_refused_.push_back(plan_kind_);
        plan_ = Plan::None;
    }
    return acted;
}

bool BotPlayer::ChooseMerge() {
    Player& player = *Player::Instance;
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet) return false;
    std::optional<BotBoard> board;
    // A merge turns two or more towers into one of about the fire of one of them: while the
    // board has room, a draw builds more fire for the coins.
    if (RoomToBuild()) return false;
    // Two star-1 towers make one of twice the fire and free a place. Past the first star three
    // or more towers make one of about the fire of one: on the endless level such merges cost
    // the bot a third of its days, whatever the wallet held when it merged.
    for (int s = kHighestMergedStar; s >= static_cast<int>(Star::Star1); --s) {
        const Star star = static_cast<Star>(s);
        const int price = GameState::GetUpgradeCoin(star) + (s > 1 ? s * RandomCard::kPrice : 0);
        if (wallet->GetCoin() < price) continue;
        std::vector<const ChrP1*> ready;
        for (const ChrP1* t : player.GetChrP1s())
            if (!t->is_death && t->level == 10 && t->star == star && t->detail_def != NodeDef::RockTower) ready.push_back(t);
        // A star needs as many materials as its number.
        if (static_cast<int>(ready.size()) < s + 1) continue;
        if (!board) board.emplace(&trials_);
        std::stable_sort(ready.begin(), ready.end(),
                         [&](const ChrP1* a, const ChrP1* b) { return Worth(a, *board) > Worth(b, *board); });
        // Material turns into a rock where it stands: a mine lies on the route, and a rock there
        // might cut it, so mines are never given up (nor raised, as they would need material).
        std::vector<const ChrP1*> materials;
        for (auto it = ready.rbegin(); it != ready.rend(); ++it)
            if (!StarRule::IsMine((*it)->detail_def)) materials.push_back(*it);
        if (static_cast<int>(materials.size()) < s + 1) continue;
        const ChrP1* raise = nullptr;
        for (const ChrP1* t : ready)
            if (!StarRule::IsMine(t->detail_def) &&
                Player::GetSaveIsEnable(Player::GetMonsterCardDef(t->detail_def, StarRule::TierForNextStar(star)))) {
                raise = t;
                break;
            }
        // No tower of this star may rise: the gems go to the next tier of the family of the
        // tower that covers most route and whose offer the wallet can pay.
        if (!raise) {
            for (const ChrP1* t : ready)
                if (!StarRule::IsMine(t->detail_def) &&
                    ChooseUnlock(Player::GetMonsterCardDef(t->detail_def, StarRule::TierForNextStar(star))))
                    return true;
            continue;
        }
        merge_materials_.clear();
        for (const ChrP1* t : materials)
            if (t != raise && static_cast<int>(merge_materials_.size()) < s) merge_materials_.push_back(t->point);
        plan_ = Plan::Merge, merge_step_ = 0;
        merge_raise_ = raise->point;
        return true;
    }
    return false;
}

bool BotPlayer::StepMerge() {
    GameState& gs = State();
    UpgradeMessageBox* box = UpgradeMessageBox::Instance.get();
    const int step = merge_step_++;
    const int materials = static_cast<int>(merge_materials_.size());
    if (step == 0) {
        if (Press("btn_upgrade_star")) return true;
    } else if (step == 1) {
        TapCell(merge_raise_);
        if (gs.click_floor_bhv == ClickFloorBehavior::AddMaterial) return true;
    } else if (step - 2 < materials) {
        TapCell(merge_materials_[static_cast<size_t>(step - 2)]);
        const bool last = step - 2 == materials - 1;
        if (last ? box && box->IsShown() : gs.click_floor_bhv == ClickFloorBehavior::AddMaterial) return true;
    } else if (box && box->IsShown() && box->btn_ok) {
        box->btn_ok->Press();
        ++stats.merges;
        plan_ = Plan::None;
        return true;
    }
    plan_ = Plan::None;
    return true;
}

// What the bot keeps in hand beside a hammer's price, for merges and draws.
static constexpr int kHammerReserve = 300;

bool BotPlayer::RoomToBuild() const {
    TowerCountManager* counts = TowerCountManager::Instance.get();
    if (!counts) return false;
    // A card that could not be built is money thrown away (a locked one waits for its unlock).
    return counts->GetTowerCount() + HeldTowerCards() < TowerCountManager::max_tower_count - 1;
}

bool BotPlayer::ChooseHammer() {
    CoinManager* wallet = CoinManager::Instance.get();
    if (!wallet || RoomToBuild()) return false;
    // A longer reach lets a tower fire at more of the route; a stronger shot is the cheaper core.
    NodeDef hammer = NodeDef::None;
    for (NodeDef h : {NodeDef::Hammer2, NodeDef::Hammer1})
        if (hammer == NodeDef::None && Player::GetSaveIsEnable(h) &&
            (HammerCard::FreeUses(h) > 0 || wallet->GetCoin() >= GameState::GetTowerPayCoin(h) + kHammerReserve))
            hammer = h;
    if (hammer == NodeDef::None) return false;
    BotBoard board(&trials_);
    const ChrP1* best = nullptr;
    float best_worth = 0;
    for (const ChrP1* t : Player::Instance->GetChrP1s()) {
        if (t->is_death || t->update_core_current != UpdateCore::None || StarRule::IsMine(t->detail_def)) continue;
        const float worth = Worth(t, board) * static_cast<float>(t->BuffLevel());
        if (worth > best_worth) best_worth = worth, best = t;
    }
    if (!best) return false;
    plan_ = Plan::Hammer, plan_kind_ = hammer, hammer_at_ = best->point;
    return true;
}

bool BotPlayer::StepHammer() {
    GameState& gs = State();
    const CardBase* selected = gs.select_card ? gs.select_card->GetComponent<CardBase>() : nullptr;
    if (selected && selected->tower_def == plan_kind_ && gs.click_floor_bhv == ClickFloorBehavior::UpdateItem) {
        plan_ = Plan::None;
        const AStarNode& node = gs.game_layout[static_cast<size_t>(hammer_at_.x)][static_cast<size_t>(hammer_at_.y)];
        const ChrP1* tower = node.script.get();
        TapCell(hammer_at_);
        if (tower && tower->update_core_current != UpdateCore::None) ++stats.hammers;
        return true;
    }
    return StepToCard(plan_kind_);
}

bool BotPlayer::StepGuide() {
    GuideManager* guide = GuideManager::Instance.get();
    if (!guide || !guide->view || !guide->view->activeInHierarchy() || !guide->button) return false;
    guide->button->Press();
    return true;
}

std::string BotReport(const BotPlayer::Stats& s) {
    return "\"bot\": {\"actions\": " + std::to_string(s.actions) + ", \"draws\": " + std::to_string(s.draws) +
           ", \"placed\": " + std::to_string(s.placed) + ", \"refused\": " + std::to_string(s.refused) +
           ", \"merges\": " + std::to_string(s.merges) + ", \"unlocks\": " + std::to_string(s.unlocks) +
           ", \"hammers\": " + std::to_string(s.hammers) + ", \"petrified\": " + std::to_string(s.petrified) + "}";
}

}  // namespace td
