// The tower: what every tower and the rock share.
//
// A tower stands on its cell (`point`), searches the board's monsters every half second, keeps
// its target while it stays in range (keep test inclusive, pick test strict), turns its gun head
// toward it and attacks whenever its attack clock runs out with a target known. What one attack
// is belongs to the tower kinds (SetAnimAttack starts it, LaunchBullet releases it). The tower
// gathers experience from every kill up to level 10, carries a star grade (stars 2 and 4 use the
// stats of level + 10 of their tier) and one upgrade core. Removal by the player leaves a wreck
// that keeps the cell for `delete_timeout_full` seconds; Delete frees the cell and destroys it.
//
//   class MyTower : public ChrP1 {
//       void SetAnimAttack() override { SetAnimTrigger("attack"); LaunchBullet(); }
//       void LaunchBullet() override { if (auto* s = SpawnShell<GatlingShell>()) s->damage = attack; }
//   };
#pragma once

#include "audio/SoundManager.h"
#include "characters/ChrBase.h"
#include "core/BoardCell.h"
#include "engine/GameObject.h"
#include "engine/Math.h"
#include "engine/Texture.h"

#include <memory>
#include <string>
#include <vector>

namespace td {

class ChrP2;
class Image;
class Material;
class ProgressBar;
class Text;

class ChrP1 : public ChrBase {
    COMPONENT(ChrP1)
public:
    BoardCell point;
    NodeDef detail_def = NodeDef::Empty;
    std::string detail_name_key;
    std::string detail_content_key;
    TexturePtr detail_card_img;
    bool is_stop = false;
    Ref<GameObject> shell;  // the projectile template
    TowerRarity rarity = TowerRarity::Level1;
    Star star = Star::Star1;
    Ref<Text> level_text;
    Ref<GameObject> level_panel;
    Ref<Image> level_panel_img;
    Ref<GameObject> status_parent;
    Ref<GameObject> update_core_status;
    UpdateCore update_core_current = UpdateCore::None;
    Ref<GameObject> ui_star_parent;
    Ref<ProgressBar> delete_bar;
    Ref<GameObject> delete_panel;
    float delete_timeout = 0;
    float delete_timeout_full = 60;
    bool is_show_delete = false;
    float exp = 0;
    Ref<GameObject> shell_pos;
    Ref<GameObject> gun_head;
    Ref<GameObject> attack_range_obj;
    std::shared_ptr<Material> minimap_mat;
    std::shared_ptr<Material> shadow_mat;
    Ref<ChrP2> attack_target;
    bool find_attack_target = false;
    Quaternion lookat_rotation = Quat::Identity();
    Quaternion raw_rotation = Quat::Identity();
    float lerp_speed = 0;
    float lerp_tm = 0;
    bool finish_lookat = true;
    bool is_select = false;
    bool is_death = false;
    float find_cooling = 0;
    float find_cooling_full = 0.5f;
    float flame_cooling = 0;

    void Remap(const Remapper& r) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void CountDamage() override;
    void Delete() override;
    void SetLevel(int level) override;
    void LevelUp() override;

    // One attack: started by the attack clock, released now or by a delayed call.
    virtual void LaunchBullet();
    virtual void SetAnimAttack();
    // The target to shoot at: the current one while it stays in range, else the oldest
    // registered monster strictly inside the range.
    virtual bool FindAttackTarget(Ref<ChrP2>& target);
    virtual void CheckAttackTarget();
    virtual void TriggerAttack();
    virtual void ShowDetailUI();
    virtual std::string GetDetailContent();
    virtual std::string GetDetailName();
    virtual void Select();
    // Removes the tower from play: a refund when `add_coin`, at once when `del`, else a wreck.
    virtual void Death(bool add_coin, bool del);

    void Stop() { is_stop = true; }
    void Resume() { is_stop = false; }
    void LookAt();
    bool IsSelect() const { return is_select; }
    void UnSelect();
    void ShowLevel();
    void HideLevel();
    void ShowDeleteUI();
    void HideDeleteUI();
    void UpdateCoreFunc(UpdateCore core);
    void DeleteCoin();
    void AddCoin(int coin);
    void AddGem(int coin);
    void AddExp(int exp);
    // Experience the next level takes (by the level table and the tier), 0 at the top level.
    float ExpForNextLevel() const;
    void SetStar(Star star);

    // The strength of the effects this tower hands out, compared by the uniqueness rule.
    int BuffLevel() const { return level + 15 * static_cast<int>(rarity); }

protected:
    // A copy of `shell` under the board's projectile parent at `from` (the tower's `shell_pos`
    // when null), and its projectile component of type T; null without a template or component.
    template <class T>
    T* SpawnShell(GameObject* from = nullptr) {
        GameObject* obj = SpawnShellObject(from);
        return obj ? obj->GetComponent<T>() : nullptr;
    }
    GameObject* SpawnShellObject(GameObject* from);
    // Plays `sound` where the tower stands.
    void PlaySound(SoundDef sound) const;
    // The language-table text of `key`, line breaks restored, with `values` in its {0}, {1}...
    static std::string DetailText(const std::string& key, const std::vector<float>& values);
};

}  // namespace td
