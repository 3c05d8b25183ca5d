// The offer to unlock a locked card for gems: the card's name, description, picture, tier and
// price. Paying unlocks the kind for good (the save record is written at once).
#pragma once

#include "core/GameEnums.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "language/LanguageSubscription.h"

#include <string>

namespace td {

class Button;
class CardBase;
class Image;
class Text;

class UnlockForm : public Singleton<UnlockForm> {
    COMPONENT(UnlockForm)
public:
    Ref<Button> btn_close;
    Ref<Text> txt_detail;
    Ref<Text> txt_name;
    Ref<GameObject> star1, star2, star3, star4, star5;  // only 1, 3 and 5 mark the tiers
    Ref<Image> img_card;
    int unlock_gem = 0;
    Ref<Button> btn_unlock;
    Ref<Text> txt_number;
    Ref<CardBase> card;

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;

    void Show(CardBase* offered, const std::string& detail_text, const std::string& detail_name,
              const TexturePtr& detail_card_img, TowerRarity star, int gem);
    void Hide();
    bool IsShown() const;
    void ChangeStarUI(TowerRarity star);
    void OnChangeLocalization();
    void btn_unlock_click();

private:
    // The picture slot's own look, kept for kinds that have no card picture.
    TexturePtr own_picture_;
    LanguageSubscription language_;
    NodeDef card_def_ = NodeDef::Empty;  // unlocked by kind if the card was re-created meanwhile
};

}  // namespace td
