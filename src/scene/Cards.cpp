/*
 * Builds a card template for each tower tier, the rock tower and the three hammers, stores them in
 * the player's fields, and then builds the card bar on the canvas. MakeCard assembles one card and
 * wires its images and labels into the CardBase and CardLook components, which hold them for later
 * updates. The bar takes its card lists per tab from the same loaded CardData, and an animator
 * shared with StatePlacement slides it in and out.
 */
#include "scene/Cards.h"

#include "board/Player.h"
#include "engine/Animator.h"
#include "engine/Material.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/HammerCard.h"
#include "interaction/TowerCard.h"
#include "data/CardData.h"
#include "data/Palette.h"
#include "presentation/CardLook.h"
#include "presentation/CardRow.h"
#include "presentation/StatePlacement.h"
#include "models/TowerPortraits.h"
#include "screens/UiKit.h"

namespace td {

namespace {

constexpr float kCardW = 72, kCardH = 94, kIcon = 50;
// Eleven cards of 72 with ten gaps of 3 take 822, which fits in this width; widening the cards or
// the gaps needs a wider bar.
constexpr float kPackW = 836, kPackH = 102;
const Color kTierColors[] = {Color::Hex(0x4a6a8a), Color::Hex(0x7a4aa0), Color::Hex(0xb07a20)};
const Color kOtherColor = Color::Hex(0x5a6a5a);
const Color kGold = Color::Hex(0xffd24a);

// The material is made on the first call and shared by all cards, so a change to its colour shows
// on every one of them.
std::shared_ptr<Material> LockedLook() {
    static auto m = [] {
        auto mat = std::make_shared<Material>("Unlit");
        mat->SetColor("_Color", Color(0.42f, 0.42f, 0.45f, 1));
        return mat;
    }();
    return m;
}

Color IconColor(NodeDef kind) {
    // The rock tower is named apart so that it gets its family colour whatever TowerBaseKind says
    // of it.
    if (kind == NodeDef::RockTower || TowerBaseKind(kind) != NodeDef::None) return TowerPortraits::FamilyColor(kind);
    return Color::Hex(0xc8c8d0);  // hammers: steel
}

// The card of `kind`: its background by tier, its portrait over its family's colour with the
// tier marks, its count in a badge on the portrait's corner, its name below, and the lock
// overlay with the gem price. Hammers show their coin price instead of a portrait.
GameObject* MakeCard(World& world, NodeDef kind, UpdateCore core) {
    GameObject* root = world.CreateTemplate(NodeDefName(kind) + "_card");
    root->AddComponent<RectTransform>()->SetAnchor(Vector2(0.5f), Vector2(kCardW, kCardH));
    const int tier = TowerTier(kind);
    // Tier 1 reads the first colour; a tier of 0 must not reach the array and takes kOtherColor
    // instead.
    Image* bg = UiKit::Raised(root, Vector2(kCardW, kCardH), tier > 0 ? kTierColors[tier - 1] : kOtherColor, 8);
    root->AddComponent<Button>();
    // Hammers are told apart by their place in NodeDef: any kind numbered from Hammer1 up becomes
    // a HammerCard, so a tower kind added after it would get the wrong component.
    const bool hammer = ToInt(kind) >= ToInt(NodeDef::Hammer1);
    CardBase* card = hammer ? static_cast<CardBase*>(root->AddComponent<HammerCard>()) : root->AddComponent<TowerCard>();
    card->tower_def = kind;
    card->image_color = bg;
    card->material = LockedLook();
    card->animator = root->AddComponent<Animator>(UiKit::OneShot("Idle", "Gain", 0.4f, "add_count"));
    CardLook* look = root->AddComponent<CardLook>();
    look->background = bg;

    // Measured from the middle of the card's top edge: the centre lies 4 + 25 = 29 down, so the
    // icon covers 4 to 54. The lock's shade uses the same centre and, being 2 larger, reaches 1
    // past the icon on each side.
    const Vector2 iconPos(0, -4 - kIcon / 2);
    GameObject* icon = UiKit::Panel(root, "icon", Vector2(0.5f, 1), Vector2(kIcon), iconPos);
    card->main_image = UiKit::Raised(icon, Vector2(kIcon), IconColor(kind), 8);
    // Kinds without a picture keep the plain coloured tile. The portrait is 2 smaller than the
    // tile, which leaves a rim of 1 in the family colour, and it takes no taps itself.
    if (TexturePtr picture = TowerPortraits::Of(kind)) {
        Image* portrait = UiKit::Fill(UiKit::Panel(icon, "portrait", Vector2(0.5f), Vector2(kIcon - 2), Vector2(0)), Color::White());
        portrait->sprite = picture;
        portrait->raycast_target = false;
        look->portrait = portrait;
    }
    // One gold square per tier along the bottom of the icon, centred at x 8, 19 and 30; a tier of
    // 0 draws none.
    for (int i = 0; i < tier; ++i)
        UiKit::Fill(UiKit::Panel(icon, "tier", Vector2(0, 0), Vector2(8, 8), Vector2(8 + 11 * static_cast<float>(i), 7)), kGold);
    // Names take two lines at the most.
    look->name = UiKit::KeyLabel(root, "name", Vector2(0.5f, 0), Vector2(kCardW - 2, 36), Vector2(0, 21), UiKit::kSmallestText,
                                 NodeDefName(kind) + "_name");
    // The cast holds because this same flag chose HammerCard above.
    if (hammer) {
        auto* h = static_cast<HammerCard*>(card);
        h->core_type = core;
        h->txt_coin = UiKit::Label(icon, "coin", Vector2(0.5f, 0.5f), Vector2(kIcon, 18), Vector2(0, -4), UiKit::kSmallestText);
        h->txt_coin->color = kGold;
        h->txt_coin->font_style = FontStyle::Bold;
    }
    GameObject* badge = UiKit::Panel(icon, "badge", Vector2(1, 1), Vector2(36, 18), Vector2(-14, -6));
    look->badge = UiKit::Raised(badge, Vector2(36, 18), Color::White(), 8);
    look->badge->raycast_target = false;
    card->txt_card_count = UiKit::Label(badge, "count", Vector2(0.5f), Vector2(36, 18), Vector2(0), UiKit::kSmallestText);
    card->txt_card_count->font_style = FontStyle::Bold;
    // A label may come without a shadow, hence the test; on the white badge the count is shown
    // without one.
    if (Shadow* shade = card->txt_card_count->GetComponent<Shadow>()) shade->SetEnabled(false);

    // Locked: a lock over the portrait with the gem price under it; the name stays readable.
    GameObject* lock = UiKit::Stretched(root, "lock");
    GameObject* shade = UiKit::Panel(lock, "shade", Vector2(0.5f, 1), Vector2(kIcon + 2), iconPos);
    UiKit::Frame(shade, Vector2(kIcon + 2), Color(0.05f, 0.05f, 0.08f, 0.45f), Color(0, 0, 0, 0))->raycast_target = false;
    UiKit::Icon(shade, "icon", Vector2(0.5f), Vector2(24), Vector2(0, 9), UiIcon::Lock);
    GameObject* price = UiKit::Panel(shade, "price", Vector2(0.5f, 0), Vector2(kCardW - 6, 19), Vector2(0, 9));
    UiKit::Frame(price, Vector2(kCardW - 6, 19), Color(0.05f, 0.06f, 0.1f, 0.95f), Color(0, 0, 0, 0))->raycast_target = false;
    UiKit::Icon(price, "gem_icon", Vector2(0, 0.5f), Vector2(14), Vector2(10, 0), UiIcon::Gem);
    // The plate is 66 wide and the gem covers 3 to 17. The label is 46 wide and starts at 18, so
    // its centre is 18 + 23 = 41 and it ends at 64, just inside the plate.
    card->txt_unlock_gem = UiKit::Label(price, "gem", Vector2(0, 0.5f), Vector2(kCardW - 26, 19), Vector2(18 + (kCardW - 26) / 2, 0),
                                        UiKit::kSmallestText, TextAnchor::MiddleCenter);
    card->txt_unlock_gem->color = Palette::Get().ui.gem_hud_color;
    card->txt_unlock_gem->font_style = FontStyle::Bold;
    card->panel_unlock = lock;
    // The template starts with the overlay hidden; panel_unlock keeps hold of it so that it can be
    // switched on for a locked card.
    lock->SetActive(false);
    return root;
}

using CardField = Ref<GameObject> Player::*;

// Pastes the prefix into three member pointers, so TD_CARDS(acid) gives acid_tower_card1 to
// acid_tower_card3 and column tier - 1 is the field of that tier.
#define TD_CARDS(prefix) {&Player::prefix##_tower_card1, &Player::prefix##_tower_card2, &Player::prefix##_tower_card3}
// In the order of kTowerBaseKinds.
const CardField kTowerCards[][3] = {TD_CARDS(acid),   TD_CARDS(crossbow), TD_CARDS(mortar), TD_CARDS(gatling),
                                    TD_CARDS(mine),   TD_CARDS(gauss),    TD_CARDS(plasma), TD_CARDS(tesla),
                                    TD_CARDS(rocket1), TD_CARDS(radar),   TD_CARDS(crystal)};
#undef TD_CARDS

// The earlier template is destroyed before the field is overwritten, as the field is how it is
// found; building again therefore does not pile up templates. An empty field is simply filled.
void ReplaceCard(Player& player, CardField field, GameObject* card) {
    if (GameObject* old = (player.*field).get()) World::Current().DestroyImmediate(old);
    player.*field = card;
}

void BuildCardTemplates(Player& player, const CardData& cards) {
    World& world = World::Current();
    for (size_t f = 0; f < std::size(kTowerBaseKinds); ++f)
        for (int tier = 1; tier <= 3; ++tier) {
            // Relies on the three tiers of a tower being consecutive in NodeDef: tier 1 is the
            // base kind itself and tier 3 is the base plus 2. The index f picks both the kind and
            // the row of fields, so the two tables must stay in step.
            const NodeDef kind = static_cast<NodeDef>(ToInt(kTowerBaseKinds[f]) + tier - 1);
            ReplaceCard(player, kTowerCards[f][tier - 1], MakeCard(world, kind, UpdateCore::None));
        }
    ReplaceCard(player, &Player::rock_tower_card, MakeCard(world, NodeDef::RockTower, UpdateCore::None));
    // Hammer i takes the kind Hammer1 + i and the core at the same index, so the fields, the enum
    // values and hammer_cores must share one order.
    const CardField hammers[] = {&Player::hammer1, &Player::hammer2, &Player::hammer3};
    for (size_t i = 0; i < 3; ++i)
        ReplaceCard(player, hammers[i],
                    MakeCard(world, static_cast<NodeDef>(ToInt(NodeDef::Hammer1) + static_cast<int>(i)), cards.hammer_cores[i]));
}

void BuildBackpack(GameObject* canvas, const CardData& cards) {
    // Starts hidden below the canvas: centred at y -110 with a height of 102, its top edge is at
    // -59. The tabs stand 32 above that edge, up to -27, so they are out of view as well.
    GameObject* pack = UiKit::Panel(canvas, "BackpackPanelManager", Vector2(0, 0), Vector2(kPackW, kPackH), Vector2(498, -110));
    UiKit::Frame(pack, Vector2(kPackW, kPackH));
    BackpackPanelManager* bag = pack->AddComponent<BackpackPanelManager>();
    bag->default_cards_start1 = cards.start1;
    bag->default_cards_start2 = cards.start2;
    bag->default_cards_start3 = cards.start3;
    bag->default_cards_other = cards.other;
    GameObject* content = UiKit::Stretched(pack, "content");
    CardRow* row = content->AddComponent<CardRow>();
    row->card_width = kCardW;
    row->spacing = 3;
    bag->content = content;

    // The member pointers let one loop fill the button and marker fields of all four tabs.
    struct Tab {
        const char* name;
        const char* key;
        Ref<Button> BackpackPanelManager::*button;
        Ref<Image> BackpackPanelManager::*marker;
    };
    const Tab tabs[] = {{"btn_tab1", "ui_tab_tier1", &BackpackPanelManager::btn_start1, &BackpackPanelManager::img_start1},
                        {"btn_tab2", "ui_tab_tier2", &BackpackPanelManager::btn_start2, &BackpackPanelManager::img_start2},
                        {"btn_tab3", "ui_tab_tier3", &BackpackPanelManager::btn_start3, &BackpackPanelManager::img_start3},
                        {"btn_tab_other", "ui_tab_other", &BackpackPanelManager::btn_other, &BackpackPanelManager::img_other}};
    // Centres are 118 apart, at x 62, 180, 298 and 416; with tabs 112 wide that leaves 6 between
    // them and 6 before the first.
    for (int i = 0; i < 4; ++i) {
        Button* b = UiKit::KeyButton(pack, tabs[i].name, Vector2(0, 1), Vector2(112, 32),
                                     Vector2(62 + 118 * static_cast<float>(i), 16), Color::White(), tabs[i].key, 16);
        bag->*tabs[i].button = b;
        // The marker is the button's own background image, so colouring the marker colours the
        // whole tab.
        bag->*tabs[i].marker = b->GetComponent<Image>();
        if (Text* caption = b->GetComponentInChildren<Text>()) {
            caption->color = Color::Hex(0x1a2030);
            if (Shadow* shade = caption->GetComponent<Shadow>()) shade->SetEnabled(false);
        }
    }
    bag->select_color = Color::Hex(0xffd24a);
    bag->unselect_color = Color::Hex(0xd8dce4);

    auto* slide = pack->AddComponent<StatePlacement>();
    // The slide and the manager must share this one animator, or the bar would not move with the
    // state the manager sets.
    bag->animator = pack->AddComponent<Animator>(UiKit::ByAnimState({{1, "Show"}, {2, "Hide"}}));
    slide->animator = bag->animator;
    // At y 59 the bar's lower edge is 59 - 51 = 8 above the bottom of the canvas. The default
    // position repeats the place the panel was built at, so the two have to be changed together.
    slide->positions = {{"Show", Vector2(498, 59)}};
    slide->default_position = Vector2(498, -110);
}

}  // namespace

void Cards::Build(Player& player, GameObject* canvas) {
    // Loaded once and passed to both steps, so the hammer cores and the tab lists come from the
    // same data.
    const CardData cards = CardData::Load();
    BuildCardTemplates(player, cards);
    BuildBackpack(canvas, cards);
}

}  // namespace td
