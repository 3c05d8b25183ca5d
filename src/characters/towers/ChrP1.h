// The tower: what every tower and the rock share.
//
// A tower stands on its cell (`point`), carries a star grade and a shown level from 1 to 10,
// gathers experience from every kill, and shows its level, stars and colours. Removal by the
// player leaves a wreck that keeps the cell for `delete_timeout_full` seconds; Delete frees the
// cell and destroys the object. Stats come from the template's stat block: stars 2 and 4 use
// the stats of level + 10 of their tier.
#pragma once

#include "characters/ChrBase.h"
#include "core/BoardCell.h"
#include "engine/Math.h"

#include <memory>
#include <string>

namespace td {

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
    bool is_stop = false;
    TowerRarity rarity = TowerRarity::Level1;
    Star star = Star::Star1;
    Ref<Text> level_text;
    Ref<GameObject> level_panel;
    Ref<Image> level_panel_img;
    Ref<GameObject> ui_star_parent;
    Ref<ProgressBar> delete_bar;
    Ref<GameObject> delete_panel;
    float delete_timeout = 0;
    float delete_timeout_full = 60;
    bool is_show_delete = false;
    float exp = 0;
    Ref<GameObject> attack_range_obj;
    std::shared_ptr<Material> minimap_mat;
    std::shared_ptr<Material> shadow_mat;
    bool is_select = false;
    bool is_death = false;

    void Remap(const Remapper& r) override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void Delete() override;
    void SetLevel(int level) override;
    void LevelUp() override;

    // Removes the tower from play: a refund when `add_coin`, at once when `del`, else a wreck.
    virtual void Death(bool add_coin, bool del);

    void Stop() { is_stop = true; }
    void Resume() { is_stop = false; }
    bool IsSelect() const { return is_select; }
    void UnSelect();
    void ShowLevel();
    void HideLevel();
    void ShowDeleteUI();
    void HideDeleteUI();
    void DeleteCoin();
    void AddCoin(int coin);
    void AddGem(int coin);
    void AddExp(int exp);
    void SetStar(Star star);
};

}  // namespace td
