/*
 * Builds the player's panels in code. Each helper creates its objects through UiKit, adds the
 * behaviour component, fills that component's references and appends the panel's root to a shared
 * `made` list. Panels::Build runs the helpers one after another and then hands the list to
 * InsertBelow, so the order of the helpers becomes the stacking order on the canvas: later panels
 * lie over earlier ones. Sliding panels start outside the screen and pair an Animator with a
 * StatePlacement, joined by state names that must match.
 */
#include "scene/Panels.h"

#include "board/CreateFloor.h"
#include "board/Player.h"
#include "engine/Animator.h"
#include "engine/Mesh.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CardComposeManager.h"
#include "interaction/ClickFloor.h"
#include "interaction/MaterialCard.h"
#include "interaction/RandomCard.h"
#include "interaction/RandomCardPaid.h"
#include "interaction/RandomHelper.h"
#include "interaction/UpgradeStar.h"
#include "scene/Cards.h"
#include "models/SceneParts.h"
#include "presentation/StatePlacement.h"
#include "screens/UiKit.h"
#include "screens/DelMonster.h"
#include "screens/DetailForm.h"
#include "screens/MessageBoxForm.h"
#include "screens/MessageBoxRock.h"
#include "screens/SaveNotice.h"
#include "screens/ShowCardManager.h"
#include "screens/ShowShopPanel.h"
#include "screens/TowerDetailUI.h"
#include "screens/UnlockForm.h"
#include "screens/UpgradeMessageBox.h"

namespace td {

namespace {

// Gold marks stars, coin amounts and titles, and blue marks gem amounts, so a price's colour tells
// its currency.
const Color kGold = Color::Hex(0xffd24a);
const Color kGemBlue = Color::Hex(0x9ad4ff);

// The star takes several bytes in UTF-8, so the whole literal is appended each time; a single char
// could not hold it. Zero or a negative count gives an empty string.
std::string Stars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "★";
    return s;
}

// Five star rows under `parent` (row n shows n stars), the first one shown.
std::vector<GameObject*> StarRows(GameObject* parent, Vector2 anchor, Vector2 pos, int font_size) {
    // The result is ordered so that rows[n - 1] shows n stars. Callers index it up to [4], so it
    // must keep all five rows.
    std::vector<GameObject*> rows;
    for (int n = 1; n <= 5; ++n) {
        Text* t = UiKit::Label(parent, "star" + std::to_string(n), anchor, Vector2(160, 24), pos, font_size,
                               TextAnchor::MiddleCenter, Stars(n));
        t->color = kGold;
        // All rows sit at the same position and would draw over each other, so whoever changes the
        // star count has to switch one off and another on.
        t->gameObject()->SetActive(n == 1);
        rows.push_back(t->gameObject());
    }
    return rows;
}

// A card's picture in a raised frame; a kind without a picture of its own shows a tower.
Image* Picture(GameObject* parent, Vector2 anchor, Vector2 size, Vector2 pos) {
    // The icon is a child of the frame at 78% of its size: a 120 unit frame holds a picture of
    // 93.6 units, which leaves an even border.
    GameObject* frame = UiKit::Panel(parent, "picture_frame", anchor, size, pos);
    // The frame is decoration, so it must not catch clicks meant for what lies beneath it.
    UiKit::Raised(frame, size, Color::Hex(0x2e4a6e), 12)->raycast_target = false;
    return UiKit::Icon(frame, "picture", Vector2(0.5f), size * 0.78f, Vector2(0), UiIcon::Tower);
}

// Puts a behaviour on the button's own object and returns it for wiring. T appears only in the
// return type, so callers must name it explicitly.
template <class T>
T* OnButton(Button* b) {
    return b->gameObject()->AddComponent<T>();
}

void BuildActionButtons(GameObject* canvas, std::vector<GameObject*>& made) {
    // Left edge, in the middle: the card bar, the draw, removing and the star merge.
    GameObject* column = UiKit::Panel(canvas, "actions", Vector2(0, 0.5f), Vector2(136, 300), Vector2(UiKit::kEdge + 68, 0));
    made.push_back(column);
    const Vector2 size(136, 60);
    constexpr int kFont = 18;
    // Centre of button i, measured down from the column's top: -30, -106, -182 and -258. With a
    // height of 60 this leaves gaps of 16, and the last button ends at -288, inside the 300 unit
    // column.
    auto at = [](int i) { return Vector2(0, -30 - 76 * static_cast<float>(i)); };
    OnButton<ShowShopPanel>(UiKit::IconKeyButton(column, "btn_cards", Vector2(0.5f, 1), size, at(0), UiKit::kPlain, UiIcon::Cards, "ui_cards", kFont));

    // This button needs more than the others: an animator, and a price line under its caption.
    Button* draw = UiKit::IconKeyButton(column, "btn_draw", Vector2(0.5f, 1), size, at(1), UiKit::kGo, UiIcon::Draw, "ui_draw", kFont);
    // Pulls the caption in by 48 on the left, clear of the icon, and by 18 at the bottom, to make
    // room for the coin and price. A button without a child named "caption" is left as it is.
    if (Transform* caption = draw->transform()->Find("caption"))
        caption->gameObject()->GetComponent<RectTransform>()->SetOffsets(Vector2(48, 18), Vector2(-6, -3));
    RandomCard* random = OnButton<RandomCard>(draw);
    random->anim = draw->gameObject()->AddComponent<Animator>(UiKit::OneShot("Idle", "Shake", 0.4f, "shake"));
    UiKit::Icon(draw->gameObject(), "coin", Vector2(0, 0), Vector2(16), Vector2(58, 13), UiIcon::Coin);
    // The label is made from RandomCard::kPrice, so it follows when that constant changes.
    Text* price = UiKit::Label(draw->gameObject(), "price", Vector2(0, 0), Vector2(60, 18), Vector2(98, 13), 14,
                               TextAnchor::MiddleLeft, std::to_string(RandomCard::kPrice));
    price->color = kGold;
    price->font_style = FontStyle::Bold;

    OnButton<DelMonster>(UiKit::IconKeyButton(column, "btn_remove", Vector2(0.5f, 1), size, at(2), UiKit::kStop, UiIcon::Remove, "ui_remove", kFont));
    OnButton<UpgradeStar>(UiKit::IconKeyButton(column, "btn_upgrade_star", Vector2(0.5f, 1), size, at(3), Color::Hex(0xb07a20), UiIcon::Star, "ui_star", kFont));

    // The help about drawing, opened by the small button at the draw button's corner.
    const Vector2 help_size(480, 220);
    // The help hangs under the canvas and not under the column, so it can be centred on the
    // screen, and it needs its own entry in `made` to be stacked with the other panels.
    GameObject* help = UiKit::Panel(canvas, "RandomHelper", Vector2(0.5f, 0.5f), help_size, Vector2(0, 40));
    made.push_back(help);
    UiKit::Frame(help, help_size, UiKit::kDialog);
    UiKit::KeyLabel(help, "text", Vector2(0.5f, 0.5f), Vector2(440, 120), Vector2(0, 28), 20, "ui_draw_help");
    RandomHelper* helper = help->AddComponent<RandomHelper>();
    helper->btn_close = UiKit::KeyButton(help, "btn_close", Vector2(0.5f, 0), Vector2(140, 48), Vector2(0, 36), UiKit::kPlain, "ui_close");
    help->SetActive(false);
    // Anchored to the column's top right corner. The draw button's top edge is at -76, so a 28
    // unit button centred at (4, -80) covers that button's corner; being created later, it lies on
    // top.
    Button* open = UiKit::IconButton(column, "btn_draw_help", Vector2(1, 1), Vector2(28, 28), Vector2(4, -80),
                                     Color::Hex(0x2e3e56), UiIcon::Info);
    // The handler keeps a Ref and tests it at the time of the click, because the raw pointer could
    // have outlived the panel by then.
    open->onClick.AddListener([panel = Ref<GameObject>(help)] {
        if (panel) panel->SetActive(true);
    });
}

void BuildShopDraws(GameObject* canvas, std::vector<GameObject*>& made) {
    // Right edge, under the next round's panel.
    GameObject* column = UiKit::Panel(canvas, "shop_draws", Vector2(1, 0.5f), Vector2(150, 236), Vector2(-UiKit::kEdge - 75, -46));
    made.push_back(column);
    // One row per shop button. The row order also selects the behaviour in the switch below, so
    // rows and cases have to be moved together.
    struct Draw {
        const char* name;
        const char* key;
        const char* price;
        UiIcon currency;
        Color color;
    };
    // The prices here are display text and feed nothing but the labels. A change to what a draw
    // costs has to be repeated here by hand.
    const Draw draws[] = {{"btn_draw_coin", "ui_draw_coin", "500", UiIcon::Coin, Color::Hex(0x3a7a5a)},
                          {"btn_draw_coin1", "ui_draw_coin1", "500", UiIcon::Coin, Color::Hex(0x3a7a5a)},
                          {"btn_draw_gem", "ui_draw_gem", "100", UiIcon::Gem, Color::Hex(0x3a5a9a)},
                          {"btn_draw_gem1", "ui_draw_gem1", "100", UiIcon::Gem, Color::Hex(0x3a5a9a)}};
    for (int i = 0; i < 4; ++i) {
        // The buttons are centred at -26, -86, -146 and -206. At 52 high they leave gaps of 8, and
        // the last ends at -232 of the column's 236.
        Button* b = UiKit::KeyButton(column, draws[i].name, Vector2(0.5f, 1), Vector2(150, 52),
                                     Vector2(0, -26 - 60 * static_cast<float>(i)), draws[i].color, draws[i].key, 16);
        // Leaves the lowest 20 units of the button to the currency icon and the price.
        if (Text* caption = b->GetComponentInChildren<Text>())
            caption->gameObject()->GetComponent<RectTransform>()->SetOffsets(Vector2(6, 20), Vector2(-6, -3));
        UiKit::Icon(b->gameObject(), "currency", Vector2(0.5f, 0), Vector2(16), Vector2(-18, 13), draws[i].currency);
        Text* price = UiKit::Label(b->gameObject(), "price", Vector2(0.5f, 0), Vector2(60, 18), Vector2(22, 13), 14,
                                   TextAnchor::MiddleLeft, draws[i].price);
        price->color = draws[i].currency == UiIcon::Coin ? kGold : kGemBlue;
        price->font_style = FontStyle::Bold;
        // The behaviour is a template argument and cannot be chosen by a value from the table,
        // hence a case per index. The default stands for index 3.
        switch (i) {
            case 0: OnButton<RandomCardCoin>(b); break;
            case 1: OnButton<RandomCardCoin1>(b); break;
            case 2: OnButton<RandomCardGem>(b); break;
            default: OnButton<RandomCardGem1>(b); break;
        }
    }
}

void BuildTowerBar(GameObject* canvas, std::vector<GameObject*>& made) {
    // No bigger than it must be: it stands over the board just above the selected tower.
    const Vector2 size(298, 50);
    // Parked far to the left: 298 wide and placed at x = -1000, it is off the screen until its
    // position is changed.
    GameObject* bar = UiKit::Panel(canvas, "TowerDetailUI", Vector2(0, 0), size, Vector2(-1000, 0));
    made.push_back(bar);
    // The bar hovers over the board, so its background lets clicks through and just the buttons
    // take them.
    UiKit::Frame(bar, size)->raycast_target = false;
    TowerDetailUI* ui = bar->AddComponent<TowerDetailUI>();
    struct Slot {
        const char* name;
        const char* key;
        Color color;
        UiIcon icon;
        // A pointer to member says which TowerDetailUI reference the button belongs in, so a
        // single loop can wire all four.
        Ref<Button> TowerDetailUI::*field;
    };
    const Slot slots[] = {{"btn_detail", "ui_bar_detail", UiKit::kPlain, UiIcon::Info, &TowerDetailUI::btn_detail},
                          {"btn_stone", "ui_bar_rock", Color::Hex(0x6a6a72), UiIcon::Rock, &TowerDetailUI::btn_stone},
                          {"btn_delete", "ui_bar_remove", UiKit::kStop, UiIcon::Remove, &TowerDetailUI::btn_delete},
                          {"btn_star", "ui_bar_star", Color::Hex(0xb07a20), UiIcon::Star, &TowerDetailUI::btn_star}};
    // Icon above, caption below.
    for (int i = 0; i < 4; ++i) {
        // Centres at 39, 112, 185 and 258 with a width of 68 give gaps of 5 and fill the bar from
        // 5 to 292 of its 298 units.
        Button* b = UiKit::KeyButton(bar, slots[i].name, Vector2(0, 0.5f), Vector2(68, 42),
                                     Vector2(39 + 73 * static_cast<float>(i), 0), slots[i].color, slots[i].key, UiKit::kSmallestText);
        // The button is 42 high. The icon takes the units from 2 to 22 below the top, and the
        // caption keeps the 18 under it, hence the top offset of -22.
        if (Transform* caption = b->transform()->Find("caption"))
            caption->gameObject()->GetComponent<RectTransform>()->SetOffsets(Vector2(2, 2), Vector2(-2, -22));
        UiKit::Icon(b->gameObject(), "icon", Vector2(0.5f, 1), Vector2(20), Vector2(0, -12), slots[i].icon);
        ui->*slots[i].field = b;
    }
}

// Side of a merge slot. The fixed positions in BuildComposePanel are spaced for this size, so a
// larger value would make the slots overlap.
constexpr float kSlot = 84;

// Makes one merge slot, the same for the tower to be upgraded and for its materials; the role
// comes from where the caller stores the result. `key` is the hint text of the slot.
MaterialCard* Slot(GameObject* parent, const char* name, Vector2 pos, const char* key) {
    GameObject* obj = UiKit::Panel(parent, name, Vector2(0.5f, 1), Vector2(kSlot, kSlot), pos);
    MaterialCard* slot = obj->AddComponent<MaterialCard>();
    slot->default_color = Color::Hex(0x2a3442);
    slot->card_color = Color::Hex(0x3a6ea5);
    slot->lock_color = Color::Hex(0x14181e);
    // The image starts in default_color, so the colours have to be set before this line.
    slot->card_image = UiKit::Raised(obj, Vector2(kSlot, kSlot), slot->default_color);
    // Hint and tower name overlap in the middle of the slot. The hint is kept as a GameObject, so
    // it can be switched off as a whole.
    slot->default_text = UiKit::KeyLabel(obj, "hint", Vector2(0.5f, 0.5f), Vector2(kSlot - 8, 28), Vector2(0, 4), 14, key)->gameObject();
    slot->tower_name = UiKit::Label(obj, "name", Vector2(0.5f, 0.5f), Vector2(kSlot - 6, 40), Vector2(0, 8), UiKit::kSmallestText);
    slot->tower_name->resize_text_for_best_fit = true;
    slot->tower_name->resize_text_max_size = UiKit::kSmallestText;
    slot->tower_name->resize_text_min_size = UiKit::kSmallestText;
    GameObject* stars = UiKit::Panel(obj, "stars", Vector2(0.5f, 0), Vector2(kSlot - 4, 20), Vector2(0, 13));
    StarRows(stars, Vector2(0.5f, 0.5f), Vector2(0), UiKit::kSmallestText);
    // The slot gets the parent and not the rows: child n - 1 of it is the row with n stars, so
    // nothing else should be added under "stars".
    slot->ui_star_parent = stars;
    return slot;
}

// Slides in at the right edge, over the shop draws (no use while merging) and under the next
// round's panel.
void BuildComposePanel(GameObject* canvas, std::vector<GameObject*>& made) {
    const Vector2 size(250, 308);
    const float y = -66;  // its bottom 100 units above the screen's bottom edge
    // Starts outside the screen: anchored to the right edge with its centre 160 beyond it, the 250
    // wide panel has its left side still 35 units out.
    GameObject* panel = UiKit::Panel(canvas, "CardComposeManager", Vector2(1, 0.5f), size, Vector2(160, y));
    made.push_back(panel);
    UiKit::Frame(panel, size, UiKit::kDialog);
    CardComposeManager* compose = panel->AddComponent<CardComposeManager>();
    Text* title = UiKit::KeyLabel(panel, "title", Vector2(0.5f, 1), Vector2(230, 28), Vector2(0, -20), 19, "ui_compose_title");
    title->font_style = FontStyle::Bold;
    title->color = kGold;
    // The upgrade slot reaches from 40 to 124 below the panel's top. The material rows follow at
    // 130 to 214 and 220 to 304, which just fits the height of 308.
    compose->upgrade_tower_card = Slot(panel, "upgrade", Vector2(0, -82), "ui_compose_tower");
    // Fills two by two, left to right and then down: indexes 0 and 1 at (-46, -172) and (46,
    // -172), indexes 2 and 3 at the same x and -262.
    for (int i = 0; i < 4; ++i)
        compose->materialCards.push_back(Slot(panel, "material", Vector2(i % 2 ? 46.0f : -46.0f, i < 2 ? -172.0f : -262.0f),
                                              "ui_compose_material"));
    compose->animator = panel->AddComponent<Animator>(UiKit::ByAnimState({{3, "Show"}, {4, "Hide"}}));
    // StatePlacement works from the same animator as the panel. Its "Show" key must equal the
    // state name given above; "Hide" has no entry, and the default position is the one the panel
    // was created at.
    auto* slide = panel->AddComponent<StatePlacement>();
    slide->animator = compose->animator;
    // Half the width plus kEdge inside the right edge, so the open panel keeps the usual margin.
    slide->positions = {{"Show", Vector2(-UiKit::kEdge - size.x / 2, y)}};
    slide->default_position = Vector2(160, y);
}

void BuildReveal(GameObject* canvas, std::vector<GameObject*>& made) {
    // Starts above the screen: with its centre 90 over the top edge and a height of 120, its lower
    // side is still 30 units out. The "Show" position brings it to between 90 and 210 below the
    // edge.
    GameObject* panel = UiKit::Panel(canvas, "ShowCardManager", Vector2(0.5f, 1), Vector2(320, 120), Vector2(0, 90));
    made.push_back(panel);
    UiKit::Frame(panel, Vector2(320, 120), UiKit::kDialog, kGold)->raycast_target = false;
    ShowCardManager* reveal = panel->AddComponent<ShowCardManager>();
    Text* title = UiKit::KeyLabel(panel, "title", Vector2(0.5f, 1), Vector2(300, 26), Vector2(0, -18), 18, "ui_new_card");
    title->font_style = FontStyle::Bold;
    title->color = kGold;
    reveal->img_card = Picture(panel, Vector2(0, 0.5f), Vector2(64, 64), Vector2(50, -10));
    reveal->txt_name = UiKit::Label(panel, "name", Vector2(0.5f, 0.5f), Vector2(200, 30), Vector2(36, -4), 20);
    reveal->txt_name->font_style = FontStyle::Bold;
    reveal->txt_name->resize_text_for_best_fit = true;
    reveal->txt_name->resize_text_max_size = 20;
    reveal->txt_name->resize_text_min_size = UiKit::kSmallestText;
    GameObject* stars = UiKit::Panel(panel, "stars", Vector2(0.5f, 0.5f), Vector2(200, 24), Vector2(36, -30));
    // Keeps the order of StarRows, so index n - 1 is the row with n stars.
    for (GameObject* row : StarRows(stars, Vector2(0.5f, 0.5f), Vector2(0), 16)) reveal->stars.push_back(row);
    // The state name "Show" is also the key in the placement below; renaming one without the other
    // would break the link between animation and position.
    reveal->animator = panel->AddComponent<Animator>(UiKit::OneShot("Hidden", "Show", 2.5f, "show"));
    auto* slide = panel->AddComponent<StatePlacement>();
    slide->animator = reveal->animator;
    slide->positions = {{"Show", Vector2(0, -150)}};
    slide->default_position = Vector2(0, 90);
}

// Name and stars on top, picture on the left, description on the right: shared by the
// description and unlock screens.
struct CardSheet {
    // Carries the parts from Sheet() to the form that is being wired. The pointers own nothing:
    // the objects live under the dialog's box.
    Text* name;
    Text* detail;
    Image* picture;
    std::vector<GameObject*> stars;
};
// Adds the shared parts to `box` and leaves the wiring to the caller, since DetailForm and
// UnlockForm are separate types with fields of the same names.
CardSheet Sheet(GameObject* box) {
    CardSheet s;
    s.name = UiKit::Label(box, "name", Vector2(0.5f, 1), Vector2(520, 36), Vector2(0, -28), 26);
    s.name->font_style = FontStyle::Bold;
    s.stars = StarRows(box, Vector2(0.5f, 1), Vector2(0, -60), 20);
    s.picture = Picture(box, Vector2(0, 1), Vector2(120, 120), Vector2(90, -150));
    s.detail = UiKit::Label(box, "detail", Vector2(1, 1), Vector2(370, 180), Vector2(-205, -170), 17, TextAnchor::UpperLeft);
    // Names and descriptions come from the towers, in either language: they shrink to fit.
    for (Text* t : {s.name, s.detail}) {
        // The size each label was created with becomes its upper limit, so the loop serves both
        // the 26 point name and the 17 point description.
        t->resize_text_for_best_fit = true;
        t->resize_text_max_size = t->font_size;
        t->resize_text_min_size = UiKit::kSmallestText;
    }
    return s;
}

// UiKit::Dialog returns the inner box, which takes the contents; the form component and the entry
// in `made` belong to the box's parent, so the dialog is moved as a whole. `box` and `sheet` are
// reused from one dialog to the next, so finish the wiring of one before starting another.
void BuildDialogs(GameObject* canvas, std::vector<GameObject*>& made) {
    // The description of a tower.
    GameObject* box = UiKit::Dialog(canvas, "DetailForm", Vector2(580, 440));
    made.push_back(box->transform()->parent()->gameObject());
    DetailForm* detail = box->transform()->parent()->gameObject()->AddComponent<DetailForm>();
    CardSheet sheet = Sheet(box);
    detail->txt_name = sheet.name;
    detail->txt_detail = sheet.detail;
    // Makes room for the figures. The description keeps its top edge at -80, but its bottom moves
    // from -260 up to -230; the strip below spans -238 to -362, and the close button starts at
    // -375.
    sheet.detail->rectTransform()->size_delta = Vector2(370, 150);
    sheet.detail->rectTransform()->anchored_position = Vector2(-205, -155);
    // The figures under the description, across the sheet, in a quiet strip of their own.
    GameObject* strip = UiKit::Panel(box, "figures", Vector2(0.5f, 1), Vector2(520, 124), Vector2(0, -300));
    UiKit::Fill(strip, Color(1, 1, 1, 0.05f))->raycast_target = false;
    detail->txt_figures = UiKit::Label(strip, "text", Vector2(0.5f), Vector2(496, 116), Vector2(0), 16, TextAnchor::MiddleLeft);
    detail->txt_figures->color = Color::Hex(0xd8e4f0);
    detail->txt_figures->line_spacing = 1.05f;
    detail->img_card = sheet.picture;
    // The form has five separate fields in place of a list, so index 0 goes to star1 and so on up
    // to index 4 for star5.
    detail->star1 = sheet.stars[0], detail->star2 = sheet.stars[1], detail->star3 = sheet.stars[2];
    detail->star4 = sheet.stars[3], detail->star5 = sheet.stars[4];
    detail->btn_close = UiKit::KeyButton(box, "btn_close", Vector2(0.5f, 0), Vector2(160, 50), Vector2(0, 40), UiKit::kPlain, "ui_close");

    // The unlock offer.
    box = UiKit::Dialog(canvas, "UnlockForm", Vector2(580, 380));
    made.push_back(box->transform()->parent()->gameObject());
    UnlockForm* unlock = box->transform()->parent()->gameObject()->AddComponent<UnlockForm>();
    // Builds a second, independent set of parts; the description form keeps the pointers it was
    // given before.
    sheet = Sheet(box);
    unlock->txt_name = sheet.name;
    unlock->txt_detail = sheet.detail;
    unlock->img_card = sheet.picture;
    unlock->star1 = sheet.stars[0], unlock->star2 = sheet.stars[1], unlock->star3 = sheet.stars[2];
    unlock->star4 = sheet.stars[3], unlock->star5 = sheet.stars[4];
    unlock->btn_unlock = UiKit::KeyButton(box, "btn_unlock", Vector2(0.5f, 0), Vector2(200, 56), Vector2(-110, 44), UiKit::kGo, "ui_unlock");
    // The right 76 units of the button are reserved: the gem icon covers -73 to -55 and the number
    // -55 to -3, counted from the right side.
    if (Transform* caption = unlock->btn_unlock->transform()->Find("caption"))
        caption->gameObject()->GetComponent<RectTransform>()->SetOffsets(Vector2(6, 3), Vector2(-76, -3));
    UiKit::Icon(unlock->btn_unlock->gameObject(), "gem_icon", Vector2(1, 0.5f), Vector2(18), Vector2(-64, 0), UiIcon::Gem);
    // The amount is a child of the unlock button, so it moves and hides with it. It is given no
    // text here.
    unlock->txt_number = UiKit::Label(unlock->btn_unlock->gameObject(), "gem", Vector2(1, 0.5f), Vector2(52, 24), Vector2(-29, 0), 16, TextAnchor::MiddleLeft);
    unlock->txt_number->font_style = FontStyle::Bold;
    unlock->txt_number->resize_text_for_best_fit = true;
    unlock->txt_number->resize_text_max_size = 16;
    unlock->txt_number->resize_text_min_size = UiKit::kSmallestText;
    unlock->txt_number->color = kGemBlue;
    unlock->btn_close = UiKit::KeyButton(box, "btn_close", Vector2(0.5f, 0), Vector2(160, 56), Vector2(110, 44), UiKit::kPlain, "ui_close");

    // The merge confirmation.
    box = UiKit::Dialog(canvas, "UpgradeMessageBox", Vector2(440, 250));
    made.push_back(box->transform()->parent()->gameObject());
    UpgradeMessageBox* upgrade = box->transform()->parent()->gameObject()->AddComponent<UpgradeMessageBox>();
    UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(400, 40), Vector2(0, -36), 26, "ui_upgrade_title");
    // Right-aligned text ending at x = 70, where the left-aligned amount begins, so caption and
    // number read as one line whatever their lengths.
    UiKit::KeyLabel(box, "cost", Vector2(0.5f, 0.5f), Vector2(240, 36), Vector2(-50, 10), 20, "ui_upgrade_cost", TextAnchor::MiddleRight);
    upgrade->txt_coin = UiKit::Label(box, "coin", Vector2(0.5f, 0.5f), Vector2(120, 36), Vector2(130, 10), 24, TextAnchor::MiddleLeft);
    upgrade->txt_coin->color = kGold;
    upgrade->btn_ok = UiKit::KeyButton(box, "btn_ok", Vector2(0.5f, 0), Vector2(160, 56), Vector2(-95, 44), UiKit::kGo, "ui_ok");
    upgrade->btn_cancel = UiKit::KeyButton(box, "btn_cancel", Vector2(0.5f, 0), Vector2(160, 56), Vector2(95, 44), UiKit::kStop, "ui_cancel");

    // Turning a tower into a rock.
    box = UiKit::Dialog(canvas, "MessageBoxRock", Vector2(460, 250));
    made.push_back(box->transform()->parent()->gameObject());
    MessageBoxRock* rock = box->transform()->parent()->gameObject()->AddComponent<MessageBoxRock>();
    UiKit::KeyLabel(box, "text", Vector2(0.5f, 1), Vector2(420, 110), Vector2(0, -70), 20, "ui_rock_confirm");
    rock->btn_ok = UiKit::KeyButton(box, "btn_ok", Vector2(0.5f, 0), Vector2(160, 56), Vector2(-95, 44), UiKit::kGo, "ui_ok");
    rock->btn_cancel = UiKit::KeyButton(box, "btn_cancel", Vector2(0.5f, 0), Vector2(160, 56), Vector2(95, 44), UiKit::kStop, "ui_cancel");
    // A second way to cancel, in the box's corner, kept in a field of its own beside btn_cancel.
    rock->btn_cancel2 = UiKit::IconButton(box, "btn_cancel2", Vector2(1, 1), Vector2(36, 36), Vector2(-24, -24), UiKit::kStop, UiIcon::Close);

    // The prompt, over every other dialog.
    made.push_back(Panels::BuildPrompt(canvas));
}

// Taps and drags on the board's ground (the floor picture is the board scenery's).
void BuildFloor(World& world) {
    // Depends on the board scenery being in the world already. Without "Board/ground" no
    // ClickFloor is added, and no error is raised.
    if (GameObject* ground = world.Find("Board/ground")) ground->AddComponent<ClickFloor>();
}

// Moves the panels, in list order, to just below the child named `above`. With children [A, Guide,
// p, q] and Guide at 1, p goes to 1 and q to 2, giving [A, p, q, Guide]. The counting relies on
// the panels standing after `above`, as newly added ones do. If there is no such child, it starts
// from the number of children, at the end.
void InsertBelow(GameObject* canvas, const char* above, const std::vector<GameObject*>& made) {
    Transform* top = canvas->transform()->Find(above);
    int at = top ? top->GetSiblingIndex() : canvas->transform()->childCount();
    for (GameObject* obj : made) obj->transform()->SetSiblingIndex(at++);
}

}  // namespace

// Returns the outer dialog object and not the box. It leaves the sibling order alone, so the
// caller has to place the result; Build does so by adding it last to `made`.
GameObject* Panels::BuildPrompt(GameObject* canvas) {
    GameObject* box = UiKit::Dialog(canvas, "MessageBoxForm", Vector2(480, 250));
    GameObject* dialog = box->transform()->parent()->gameObject();
    MessageBoxForm* prompt = dialog->AddComponent<MessageBoxForm>();
    // Title and content get no text here. The title has a fixed size, while the content may shrink
    // from 20 down to the smallest text size.
    prompt->title = UiKit::Label(box, "title", Vector2(0.5f, 1), Vector2(440, 40), Vector2(0, -34), 26);
    prompt->title->font_style = FontStyle::Bold;
    prompt->content = UiKit::Label(box, "content", Vector2(0.5f, 0.5f), Vector2(440, 100), Vector2(0, 10), 20);
    prompt->content->resize_text_for_best_fit = true;
    prompt->content->resize_text_max_size = 20;
    prompt->content->resize_text_min_size = UiKit::kSmallestText;
    prompt->btn_close = UiKit::KeyButton(box, "btn_close", Vector2(0.5f, 0), Vector2(160, 50), Vector2(0, 40), UiKit::kPlain, "ui_ok");
    dialog->AddComponent<SaveNotice>();
    return dialog;
}

// Without a "Canvas" object nothing is built at all, not even the floor input, so the canvas must
// exist before this call.
void Panels::Build(World& world, Player& player) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    std::vector<GameObject*> made;
    Cards::Build(player, canvas);
    // Read after Cards::Build, and tested because the instance may be missing. The backpack goes
    // first into the list, so the panels built below lie over it.
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) made.push_back(pack->gameObject());
    BuildActionButtons(canvas, made);
    BuildShopDraws(canvas, made);
    BuildTowerBar(canvas, made);
    BuildComposePanel(canvas, made);
    BuildReveal(canvas, made);
    BuildDialogs(canvas, made);
    // Must follow the last builder: panels added to `made` after this call would stay above the
    // tutorial and the screens over it.
    InsertBelow(canvas, "GuideManager", made);
    BuildFloor(world);
}

}  // namespace td
