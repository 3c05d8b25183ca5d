#include "characters/towers/ChrP1.h"

#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "presentation/HUDText.h"
#include "presentation/ProgressBar.h"

namespace td {

namespace {
std::shared_ptr<Material> ChildMaterial(Transform* root, const char* name) {
    Transform* t = root->Find(name);
    if (!t) return nullptr;
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}
}  // namespace

void ChrP1::Remap(const Remapper& r) {
    ChrBase::Remap(r);
    r(level_text);
    r(level_panel);
    r(level_panel_img);
    r(ui_star_parent);
    r(delete_bar);
    r(delete_panel);
    r(attack_range_obj);
}

void ChrP1::Awake() {
    level_panel_img = level_panel ? level_panel->GetComponent<Image>() : nullptr;
    minimap_mat = ChildMaterial(transform(), "minimap");
    shadow_mat = ChildMaterial(transform(), "shadow");
}

void ChrP1::Start() {
    animator = GetComponentInChildren<Animator>();
    attack_interval_time = level_attack_interval - 1;
    ShowLevel();
}

void ChrP1::Update() {
    if (is_death) {
        if (is_show_delete) {
            delete_timeout -= Time::deltaTime();
            if (delete_bar) delete_bar->SetValue(delete_timeout_full - delete_timeout, delete_timeout_full);
            if (delete_timeout <= 0) Delete();
        }
        return;
    }
    if (is_stop) return;
    CountDamage();
}

void ChrP1::OnDestroy() {
    // A tower that goes without passing through Death (a level reset, the scene closing) must
    // not stay in the board's list.
    if (Player* player = Player::Instance.get()) player->ForgetItemP1(this);
}

void ChrP1::Delete() {
    UnSelect();
    if (AStarNode* node = Player::BoardNode(point.x, point.y)) {
        node->value = NodeDef::Empty;
        node->obj = nullptr;
    }
    ChrBase::Delete();
}

void ChrP1::SetLevel(int L) {
    const int s = static_cast<int>(star);
    ChrBase::SetLevel(s % 2 == 1 ? L : L + 10);
    level = L;
    Player* player = Player::Instance.get();
    if (!player) return;
    const size_t i = static_cast<size_t>(s - 1);
    Color badge = player->default_level_color;
    Color minimap = player->default_level_minimap_color;
    if (L == 10 && i < player->stars_color.size()) badge = minimap = player->stars_color[i];
    if (level_panel_img) level_panel_img->color = badge;
    if (minimap_mat) minimap_mat->SetColor("_Color", minimap);
    if (shadow_mat && i < player->tower_shadow_color.size()) shadow_mat->SetColor("_Color", player->tower_shadow_color[i]);
}

void ChrP1::LevelUp() {
    SetLevel(level + 1);
    ShowLevel();
    Player* player = Player::Instance.get();
    if (player && player->update_particle) World::Current().Instantiate(player->update_particle.get(), transform());
}

void ChrP1::AddExp(int amount) {
    if (level >= 10) return;
    exp += static_cast<float>(amount);
    const auto& table = GameState::Instance->levelup_exp;
    while (level < 10) {
        const float need = static_cast<float>(table[static_cast<size_t>(level)] * static_cast<int>(rarity));
        if (exp < need) break;
        LevelUp();
        exp -= need;
    }
}

void ChrP1::SetStar(Star s) {
    if (s == star) return;
    if (ui_star_parent) {
        Transform* icons = ui_star_parent->transform();
        const int old_icon = static_cast<int>(star) - 1, new_icon = static_cast<int>(s) - 1;
        if (old_icon >= 0 && old_icon < icons->childCount()) icons->GetChild(old_icon)->gameObject()->SetActive(false);
        if (new_icon >= 0 && new_icon < icons->childCount()) icons->GetChild(new_icon)->gameObject()->SetActive(true);
    }
    star = s;
}

void ChrP1::Death(bool add_coin, bool del) {
    if (is_death) return;
    UnSelect();
    if (Player* player = Player::Instance.get()) player->DeleteItemP1(this);
    if (add_coin) DeleteCoin();
    if (del) {
        Delete();
    } else {
        ShowDeleteUI();
        HideLevel();
    }
    is_death = true;
}

void ChrP1::UnSelect() {
    is_select = false;
    if (attack_range_obj) attack_range_obj->SetActive(false);
}

void ChrP1::ShowLevel() {
    if (is_death) return;
    if (level_panel) level_panel->SetActive(true);
    if (level_text) level_text->text = std::to_string(level);
}

void ChrP1::HideLevel() {
    if (level_panel) level_panel->SetActive(false);
}

void ChrP1::ShowDeleteUI() {
    if (is_death) return;
    is_show_delete = true;
    delete_timeout = delete_timeout_full;
    if (delete_panel) delete_panel->SetActive(true);
}

void ChrP1::HideDeleteUI() {
    if (is_death) return;
    is_show_delete = false;
    if (delete_panel) delete_panel->SetActive(false);
}

void ChrP1::DeleteCoin() {
    static constexpr int kRefund[] = {50, 100, 300, 1200, 6000};
    const int s = static_cast<int>(star);
    if (s >= 1 && s <= 5) AddCoin(kRefund[s - 1]);
}

void ChrP1::AddCoin(int coin) {
    Player* player = Player::Instance.get();
    if (HUDText* hud = HUDText::Instance.get(); hud && player) hud->Add(coin, player->coin_hud_color, 0, transform());
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->AddCoin(coin);
}

void ChrP1::AddGem(int coin) {
    Player* player = Player::Instance.get();
    if (HUDText* hud = HUDText::Instance.get(); hud && player) hud->Add(coin, player->gem_hud_color, 0, transform());
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->AddGem(coin);
}

}  // namespace td
