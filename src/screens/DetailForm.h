// The description screen of a tower on the board: its name with the level, the description,
// the card picture and the star grade. It stays up, with the game running, until closed.
#pragma once

#include "core/GameEnums.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "language/LanguageSubscription.h"

#include <string>

namespace td {

class Button;
class ChrP1;
class Image;
class Text;

class DetailForm : public Singleton<DetailForm> {
    COMPONENT(DetailForm)
public:
    Ref<Button> btn_close;
    Ref<Text> txt_detail;
    Ref<Text> txt_name;
    Ref<GameObject> star1, star2, star3, star4, star5;
    Ref<Image> img_card;
    Ref<Text> txt_figures;  // range, rate, damage, experience, kills; kept current while shown

    void Remap(const Remapper& r) override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void Show(ChrP1* target, const std::string& detail_text, const std::string& detail_name,
              const TexturePtr& detail_card_img, int level, Star star);
    void Hide();
    bool IsShown() const;
    // Shows the one star picture of the grade's number.
    void ChangeStarUI(Star star);
    void OnChangeLocalization();

private:
    // The picture slot's own look, kept for kinds that have no card picture.
    TexturePtr own_picture_;
    Ref<ChrP1> target_;
    LanguageSubscription language_;
};

}  // namespace td
