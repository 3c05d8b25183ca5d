// One slot of the star-merge panel: empty, locked (not needed for this merge) or showing the
// tower placed in it with its name and star grade.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

namespace td {

class ChrP1;
class Image;
class Text;

class MaterialCard : public Component {
    COMPONENT(MaterialCard)
public:
    Color default_color{1, 1, 1, 1};
    Color lock_color{0.35f, 0.35f, 0.4f, 1};
    Color card_color{1, 1, 1, 1};
    Ref<Image> card_image;
    TexturePtr default_img;
    TexturePtr lock_img;
    Ref<GameObject> default_text;
    Star star = Star::Star1;
    Ref<GameObject> ui_star_parent;  // child i shows grade i + 1
    Ref<Text> tower_name;
    Ref<ChrP1> tower;
    bool is_lock = false;

    void Remap(const Remapper& r) override;

    void LockCard();
    void ResetCard();
    void SetTower(ChrP1* chr);
    void SetStar(Star shown);
};

}  // namespace td
