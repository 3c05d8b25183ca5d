/*
 * Runs a tower from its first frame to its removal. A live tower's frame computes its figures,
 * continues the turn toward its target, searches for a target when due, and advances the attack
 * clock, which fires only if the last search succeeded. attack_target, find_attack_target and the
 * lerp fields carry a search's result into later steps and frames. Death either deletes the tower
 * at once or leaves a wreck, for which Update runs only the deletion countdown.
 */
#include "characters/towers/ChrP1.h"

#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "combat/BulletBase.h"
#include "combat/ImpactFx.h"
#include "core/GameState.h"
#include "core/RunStats.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "language/LocalizationService.h"
#include "presentation/HUDText.h"
#include "presentation/ProgressBar.h"
#include "language/TextFormat.h"
#include "screens/TowerDetailUI.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// Null when the child or its renderer is missing; SetLevel tests the materials before it colours
// them.
std::shared_ptr<Material> ChildMaterial(Transform* root, const char* name) {
    Transform* t = root->Find(name);
    if (!t) return nullptr;
    auto* renderer = t->gameObject()->GetComponent<MeshRenderer>();
    return renderer ? renderer->material() : nullptr;
}

// Shortest text that reads back as the same float: 12, 1.5, 0.35.
bool Registered(const std::vector<ChrP2*>& list, const ChrP2* m) {
    // Compares addresses only and does not read through m.
    return std::find(list.begin(), list.end(), m) != list.end();
}

}  // namespace

void ChrP1::Remap(const Remapper& r) {
    ChrBase::Remap(r);
    r(shell);
    r(level_text);
    r(level_panel);
    r(level_panel_img);
    r(status_parent);
    r(update_core_status);
    r(ui_star_parent);
    r(delete_bar);
    r(delete_panel);
    r(shell_pos);
    r(gun_head);
    r(attack_range_obj);
    r(attack_target);
}

void ChrP1::Awake() {
    level_panel_img = level_panel ? level_panel->GetComponent<Image>() : nullptr;
    minimap_mat = ChildMaterial(transform(), "minimap");
    shadow_mat = ChildMaterial(transform(), "shadow");
}

void ChrP1::Start() {
    animator = GetComponentInChildren<Animator>();
    // The attack clock starts one second short of the level's interval: with an interval of 3 it
    // begins at 2, so the first attack falls due after about 1 s.
    attack_interval_time = level_attack_interval - 1;
    ShowLevel();
}

void ChrP1::Update() {
    if (is_death) {
        if (is_show_delete) {
            delete_timeout -= Time::deltaTime();
            // The bar shows time already spent, so it fills up: with 2 s left of 10 it stands at
            // 8.
            if (delete_bar) delete_bar->SetValue(delete_timeout_full - delete_timeout, delete_timeout_full);
            if (delete_timeout <= 0) Delete();
        }
        return;
    }
    // A stopped tower's search and attack clocks stand still too, and go on from the same values
    // afterwards.
    if (is_stop) return;
    CountDamage();
    LookAt();
    CheckAttackTarget();
    TriggerAttack();
}

void ChrP1::OnDestroy() {
    // A tower that goes without passing through Death (a level reset, the scene closing) must
    // not stay in the board's list.
    if (Player* player = Player::Instance.get()) player->ForgetItemP1(this);
}

void ChrP1::CountDamage() {
    // Must come first: the bonuses below count on attack and attack_range having been set anew.
    // Applied to last frame's result, the factor 1.1 would compound every frame.
    ChrBase::CountDamage();
    switch (update_core_current) {
        case UpdateCore::Ruin: attack *= 1.1f; break;
        case UpdateCore::RangeUp: attack_range += 1.0f; break;
        case UpdateCore::Flame: {
            flame_cooling += Time::deltaTime();
            if (flame_cooling < 1.0f) break;
            flame_cooling -= 1.0f;
            const Vector3 at = transform()->position();
            // Lives to the end of this case block, so it spans every hit of the loop.
            RunStats::Credit credit(this);
            for (ChrP2* m : ImpactFx::Monsters())
                if (Vec3::Distance(m->transform()->position(), at) <= 1.5f) m->Damage(80.0f);
            break;
        }
        case UpdateCore::None: break;
    }
}

void ChrP1::Delete() {
    UnSelect();
    // The cell is emptied before the base deletion, so the board does not keep pointing at this
    // object. A point off the board gives no node and is skipped.
    if (AStarNode* node = Player::BoardNode(point.x, point.y)) {
        node->value = NodeDef::Empty;
        node->obj = nullptr;
    }
    ChrBase::Delete();
}

void ChrP1::SetLevel(int L) {
    const int s = static_cast<int>(star);
    // Odd stars use levels 1 to 10 of the base figures and even stars the ten above: a two-star
    // tower at level 3 asks for 13. The next line puts the plain level back, which is what the
    // badge and the experience count use.
    ChrBase::SetLevel(s % 2 == 1 ? L : L + 10);
    level = L;
    Player* player = Player::Instance.get();
    if (!player) return;
    // A star of 0 wraps round to a huge index, which the size checks below turn away.
    const size_t i = static_cast<size_t>(s - 1);
    Color badge = player->default_level_color;
    Color minimap = player->default_level_minimap_color;
    // Only level 10 wears the star's colour, on badge and minimap alike; lower levels keep the
    // defaults.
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

void ChrP1::LaunchBullet() { ResetAnimTrigger("attack"); }

void ChrP1::SetAnimAttack() { SetAnimTrigger("attack"); }

bool ChrP1::FindAttackTarget(Ref<ChrP2>& target) {
    const std::vector<ChrP2*>& monsters = ImpactFx::Monsters();
    const Vector3 at = transform()->position();
    // The old target is kept while it is alive, still listed and in range, so a tower does not
    // switch between monsters. The position is read last, after the reference has proved valid.
    // Here the range is inclusive: at exactly attack_range a monster is kept, though it would not
    // be newly picked.
    if (find_attack_target && attack_target.Valid() && Registered(monsters, attack_target.get()) &&
        Vec3::Distance(attack_target->transform()->position(), at) <= attack_range) {
        target = attack_target;
        return true;
    }
    const float range = attack_range;
    // Every monster of the board may be looked at, by every tower whose search falls due: the
    // transform is reached through the object directly rather than by a call.
    for (ChrP2* m : monsters) {
        if (Vec3::Distance(m->gameObject()->transform()->position(), at) < range) {
            target = m;
            return true;
        }
    }
    target = nullptr;
    return false;
}

void ChrP1::CheckAttackTarget() {
    find_cooling += Time::deltaTime();
    if (find_cooling < find_cooling_full) return;
    find_cooling -= find_cooling_full;
    // The same reference goes in as the old target and comes back as the new one, null when
    // nothing was found.
    find_attack_target = FindAttackTarget(attack_target);
    if (!find_attack_target) return;
    Transform* head = gun_head ? gun_head->transform() : transform();
    raw_rotation = head->rotation();
    Vector3 from = transform()->position(), to = attack_target->transform()->position();
    // Both heights are dropped, so the tower turns only about the vertical axis, whatever the
    // monster's height.
    from.y = to.y = 0;
    float angle = 0;
    lookat_rotation = GetLookAtAngle(from, raw_rotation, to, angle);
    // Turns the angle into a share of the turn per second: at 180 degrees per second, a turn of 90
    // gives 2 and is over in half a second. An angle of 0 gives infinity, which LookAt handles.
    lerp_speed = per_second_rotate / angle;
    lerp_tm = 0;
    finish_lookat = false;
}

void ChrP1::LookAt() {
    if (finish_lookat) return;
    // Already facing it: the turn is complete at once (and a paused frame gives no 0 x inf).
    if (std::isinf(lerp_speed))
        lerp_tm = 1;
    else
        lerp_tm += Time::deltaTime() * lerp_speed;
    // Without a gun head nothing visibly turns, but the count still runs to its end and sets
    // finish_lookat.
    Transform* head = gun_head ? gun_head->transform() : nullptr;
    if (head) head->SetRotation(Quat::Lerp(head->rotation(), lookat_rotation, lerp_tm));
    if (lerp_tm >= 1) {
        if (head) head->SetRotation(lookat_rotation);
        finish_lookat = true;
    }
}

void ChrP1::TriggerAttack() {
    attack_interval_time += Time::deltaTime();
    if (attack_interval_time < attack_interval) return;
    // The clock restarts even when there is no target, so a monster arriving just afterwards can
    // wait nearly a full interval for the first shot.
    attack_interval_time = 0;
    if (find_attack_target) SetAnimAttack();
}

void ChrP1::ShowDetailUI() {
    if (TowerDetailUI* panel = TowerDetailUI::Instance.get()) panel->Show(this);
}

std::string ChrP1::GetDetailContent() { return ""; }

std::string ChrP1::GetDetailName() { return ""; }

void ChrP1::Select() {
    if (is_death) return;
    is_select = true;
    if (attack_range_obj) {
        attack_range_obj->SetActive(true);
        // The scale is a diameter: a range of 3 gives 6.
        attack_range_obj->transform()->SetLocalScale(Vector3(2 * attack_range, 2 * attack_range, 1));
    }
    ShowDetailUI();
}

void ChrP1::UnSelect() {
    is_select = false;
    if (attack_range_obj) attack_range_obj->SetActive(false);
    // Only this tower's panel: a mine going off must not close the panel of another tower.
    if (TowerDetailUI* panel = TowerDetailUI::Instance.get(); panel && panel->target == this) panel->Hide();
}

// Runs once per tower; later calls return at the first test. The tower leaves the board's list at
// once, even when its wreck stays standing until the countdown in Update ends.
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
    // Set last on purpose: ShowDeleteUI does nothing for a dead tower, so with the flag raised
    // earlier the countdown would not start and Update would not delete the wreck.
    is_death = true;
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
    // A wreck loses its core badge; update_core_current itself is left as it was.
    if (update_core_current != UpdateCore::None && update_core_status) World::Current().Destroy(update_core_status.get());
}

void ChrP1::HideDeleteUI() {
    if (is_death) return;
    is_show_delete = false;
    if (delete_panel) delete_panel->SetActive(false);
}

// A tower holds one core at a time: the old badge is destroyed before the new one is made, and
// None leaves the tower without a badge. The bonus itself is applied in CountDamage.
void ChrP1::UpdateCoreFunc(UpdateCore core) {
    if (update_core_current != UpdateCore::None && update_core_status) World::Current().Destroy(update_core_status.get());
    update_core_status = nullptr;
    update_core_current = core;
    Player* player = Player::Instance.get();
    if (!player) return;
    const GameObject* badge = core == UpdateCore::Ruin      ? player->update_core_status_Ruin.get()
                              : core == UpdateCore::RangeUp ? player->update_core_status_RangeUp.get()
                              : core == UpdateCore::Flame   ? player->update_core_status_Flame.get()
                                                            : nullptr;
    if (badge)
        update_core_status = World::Current().Instantiate(badge, status_parent ? status_parent->transform() : transform());
}

void ChrP1::DeleteCoin() {
    static constexpr int kRefund[] = {50, 100, 300, 1200, 6000};
    const int s = static_cast<int>(star);
    // The refund depends on the star alone, not on level: three stars pay 300. A star outside 1 to
    // 5 pays nothing.
    if (s >= 1 && s <= 5) AddCoin(kRefund[s - 1]);
}

void ChrP1::AddCoin(int coin) {
    Player* player = Player::Instance.get();
    // Display and payment are independent, so the coins are credited even when there is no HUD to
    // show them.
    if (HUDText* hud = HUDText::Instance.get(); hud && player) hud->Add(coin, player->coin_hud_color, 0, transform());
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->AddCoin(coin);
}

void ChrP1::AddGem(int coin) {
    Player* player = Player::Instance.get();
    if (HUDText* hud = HUDText::Instance.get(); hud && player) hud->Add(coin, player->gem_hud_color, 0, transform());
    if (CoinManager* wallet = CoinManager::Instance.get()) wallet->AddGem(coin);
}

float ChrP1::ExpForNextLevel() const {
    const GameState* gs = GameState::Instance.get();
    // Returning 0 means no further level can be bought, and this is what ends the loop in AddExp.
    if (!gs || level < 1 || level >= 10 || static_cast<size_t>(level) >= gs->levelup_exp.size()) return 0;
    // The table is indexed by the current level and scaled by rarity: at level 3, an entry of 100
    // with a rarity value of 2 makes 200.
    return static_cast<float>(gs->levelup_exp[static_cast<size_t>(level)] * static_cast<int>(rarity));
}

void ChrP1::AddExp(int amount) {
    if (level == 10) return;
    exp += static_cast<float>(amount);
    // One award can pay for several levels. With 250 points and needs of 100 and then 120, the
    // tower rises twice and keeps 30. The need is fetched before LevelUp, so the price taken off
    // is that of the level just left.
    for (float need = ExpForNextLevel(); need > 0 && exp >= need; need = ExpForNextLevel()) {
        LevelUp();
        exp -= need;
    }
}

void ChrP1::SetStar(Star s) {
    if (s == star) return;
    if (ui_star_parent) {
        Transform* icons = ui_star_parent->transform();
        // Icon children are numbered from 0, so star 3 is child 2; a number with no child is
        // skipped.
        const int old_icon = static_cast<int>(star) - 1, new_icon = static_cast<int>(s) - 1;
        if (old_icon >= 0 && old_icon < icons->childCount()) icons->GetChild(old_icon)->gameObject()->SetActive(false);
        if (new_icon >= 0 && new_icon < icons->childCount()) icons->GetChild(new_icon)->gameObject()->SetActive(true);
    }
    // Only the icon and the value change here. The figures and colours SetLevel derives from the
    // star follow at its next call.
    star = s;
}

GameObject* ChrP1::SpawnShellObject(GameObject* from) {
    Player* player = Player::Instance.get();
    if (!shell || !player || !player->bullet_parent) return nullptr;
    // The muzzle is the given object if there is one, else shell_pos, else the tower itself.
    GameObject* at = from ? from : shell_pos ? shell_pos.get() : gameObject();
    GameObject* obj = World::Current().Instantiate(shell.get(), player->bullet_parent->transform(), Vec3::zero);
    obj->transform()->SetPosition(at->transform()->position());
    // Every shell knows the tower that fired it, so the run's figures credit its hits there; the
    // families whose shells carry no source keep it that way.
    if (BulletBase* bullet = obj->GetComponent<BulletBase>()) bullet->fired_by = this;
    return obj;
}

void ChrP1::PlaySound(SoundDef sound) const { ImpactFx::Play(sound, transform()->position()); }

std::string ChrP1::DetailText(const std::string& key, const std::vector<float>& values) {
    LocalizationService* lang = LocalizationService::Instance.get();
    // Without the localization service the key itself serves as the text, so the panel still shows
    // something.
    std::string text = ReplaceLineBreaks(lang ? lang->GetTextByKey(key) : key);
    std::vector<std::string> args;
    for (float v : values) args.push_back(ShortNumber(v));
    return FormatText(text, args);
}

}  // namespace td
