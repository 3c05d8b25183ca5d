// A card of the card bar: the kind it places, how many the player holds (mirrored into the
// run's card inventory), its unlock price and its locked or unlocked look.
//
// Tapping an unlocked card selects it for placement (the next tap on the board places it);
// tapping it again drops the selection; tapping a locked card offers to unlock it for gems.
#pragma once

#include "core/GameEnums.h"
#include "engine/Component.h"

#include <memory>

namespace td {

class Animator;
class Image;
class Material;
class Text;

class CardBase : public Component {
    COMPONENT(CardBase)
public:
    NodeDef tower_def = NodeDef::Empty;
    int card_count = 0;
    int unlock_gem = 0;
    Ref<Text> txt_unlock_gem;
    Ref<Text> txt_card_count;
    Ref<Image> image_color;
    Ref<Image> main_image;
    bool active = true;
    std::shared_ptr<Material> material;  // the greyed-out look of a locked card
    Ref<GameObject> panel_unlock;
    Ref<Animator> animator;

    void Remap(const Remapper& r) override;
    void Awake() override;
    void Start() override;

    virtual void btn_card_click();
    virtual void SetCount(int num);
    virtual int GetCount() const { return card_count; }
    virtual void AddCount();
    virtual void DiffCount();
    // Offers to unlock this card (or says the tier below must be unlocked first).
    void ShowUnlock();
    void Unlock();
    void SetActive(bool on);
    void Select();
    void UnSelect();
    void Delete();

protected:
    // The card's button calls btn_card_click.
    void WireButton();
};

}  // namespace td
