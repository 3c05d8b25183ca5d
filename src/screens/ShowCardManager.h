// The reveal of a card gained by a draw: a small animated panel with the card's name, its
// picture and its tier mark. Showing a card also adds it to the card bar.
#pragma once

#include "core/GameEnums.h"
#include "engine/Singleton.h"
#include "engine/Texture.h"
#include "language/LanguageSubscription.h"

#include <vector>

namespace td {

class Animator;
class Image;
class Text;

class ShowCardManager : public Singleton<ShowCardManager> {
    COMPONENT(ShowCardManager)
public:
    Ref<Text> txt_name;
    Ref<Image> img_card;
    std::vector<Ref<GameObject>> stars;  // entries 0, 2 and 4 mark the tiers 1, 2 and 3
    Ref<Animator> animator;
    TowerRarity rarity = TowerRarity::Level1;

    void Remap(const Remapper& r) override;
    void Start() override;
    void OnDestroy() override;

    // Adds one card of `def` to the card bar and reveals it.
    void Show(NodeDef def);
    void SetStar(TowerRarity shown);
    void OnChangeLocalization();
    // The kind revealed last, Empty before the first reveal.
    NodeDef LastShown() const { return last_shown_; }

private:
    // The picture slot's own look, kept for kinds that have no card picture.
    TexturePtr own_picture_;
    LanguageSubscription language_;
    NodeDef last_shown_ = NodeDef::Empty;
};

}  // namespace td
