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
#include "scene/SceneParts.h"
#include "scene/StatePlacement.h"
#include "scene/UiKit.h"
#include "screens/DelMonster.h"
#include "screens/DetailForm.h"
#include "screens/MessageBoxForm.h"
#include "screens/MessageBoxRock.h"
#include "screens/ShowCardManager.h"
#include "screens/ShowShopPanel.h"
#include "screens/TowerDetailUI.h"
#include "screens/UnlockForm.h"
#include "screens/UpgradeMessageBox.h"

namespace td {

namespace {

const Color kGold = Color::Hex(0xffd24a);
const Color kGemBlue = Color::Hex(0x4aa8ff);

std::string Stars(int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += "★";
    return s;
}

// Five star rows under `parent` (row n shows n stars), the first one shown.
std::vector<GameObject*> StarRows(GameObject* parent, Vector2 anchor, Vector2 pos, int font_size) {
    std::vector<GameObject*> rows;
    for (int n = 1; n <= 5; ++n) {
        Text* t = UiKit::Label(parent, "star" + std::to_string(n), anchor, Vector2(160, 24), pos, font_size,
                               TextAnchor::MiddleCenter, Stars(n));
        t->color = kGold;
        t->gameObject()->SetActive(n == 1);
        rows.push_back(t->gameObject());
    }
    return rows;
}

template <class T>
T* OnButton(Button* b) {
    return b->gameObject()->AddComponent<T>();
}

void BuildActionButtons(GameObject* canvas, std::vector<GameObject*>& made) {
    GameObject* column = UiKit::Panel(canvas, "actions", Vector2(0, 0.5f), Vector2(130, 330), Vector2(72, 10));
    made.push_back(column);
    OnButton<ShowShopPanel>(UiKit::KeyButton(column, "btn_cards", Vector2(0.5f, 1), Vector2(120, 56), Vector2(0, -30), UiKit::kPlain, "ui_cards"));

    Button* draw = UiKit::KeyButton(column, "btn_draw", Vector2(0.5f, 1), Vector2(120, 56), Vector2(0, -100), UiKit::kGo, "ui_draw");
    RandomCard* random = OnButton<RandomCard>(draw);
    random->anim = draw->gameObject()->AddComponent<Animator>(UiKit::OneShot("Idle", "Shake", 0.4f, "shake"));
    Text* price = UiKit::Label(draw->gameObject(), "price", Vector2(1, 0), Vector2(44, 18), Vector2(-24, 10), 13,
                               TextAnchor::MiddleRight, std::to_string(RandomCard::kPrice));
    price->color = kGold;

    OnButton<DelMonster>(UiKit::KeyButton(column, "btn_remove", Vector2(0.5f, 1), Vector2(120, 56), Vector2(0, -170), UiKit::kStop, "ui_remove"));
    OnButton<UpgradeStar>(UiKit::KeyButton(column, "btn_upgrade_star", Vector2(0.5f, 1), Vector2(120, 56), Vector2(0, -240), Color::Hex(0xb07a20), "ui_star"));

    // The help about drawing, opened by the small button beside the draw button.
    GameObject* help = UiKit::Panel(canvas, "RandomHelper", Vector2(0.5f, 0.5f), Vector2(480, 220), Vector2(0, 40));
    made.push_back(help);
    UiKit::Fill(help, UiKit::kPanel);
    UiKit::KeyLabel(help, "text", Vector2(0.5f, 0.5f), Vector2(440, 130), Vector2(0, 25), 20, "ui_draw_help");
    RandomHelper* helper = help->AddComponent<RandomHelper>();
    helper->btn_close = UiKit::KeyButton(help, "btn_close", Vector2(0.5f, 0), Vector2(140, 44), Vector2(0, 34), UiKit::kPlain, "ui_close");
    help->SetActive(false);
    Button* open = UiKit::KeyButton(column, "btn_draw_help", Vector2(1, 1), Vector2(26, 26), Vector2(6, -82), UiKit::kPanel, "", 16);
    UiKit::Label(open->gameObject(), "q", Vector2(0.5f, 0.5f), Vector2(26, 26), Vector2(0), 16, TextAnchor::MiddleCenter, "?");
    open->onClick.AddListener([panel = Ref<GameObject>(help)] {
        if (panel) panel->SetActive(true);
    });
}

void BuildShopDraws(GameObject* canvas, std::vector<GameObject*>& made) {
    GameObject* column = UiKit::Panel(canvas, "shop_draws", Vector2(1, 0.5f), Vector2(150, 260), Vector2(-82, -20));
    made.push_back(column);
    struct Draw {
        const char* name;
        const char* key;
        const char* price;
        Color chip;
    };
    const Draw draws[] = {{"btn_draw_coin", "ui_draw_coin", "500", kGold},
                          {"btn_draw_coin1", "ui_draw_coin1", "500", kGold},
                          {"btn_draw_gem", "ui_draw_gem", "100", kGemBlue},
                          {"btn_draw_gem1", "ui_draw_gem1", "100", kGemBlue}};
    for (int i = 0; i < 4; ++i) {
        Button* b = UiKit::KeyButton(column, draws[i].name, Vector2(0.5f, 1), Vector2(140, 54),
                                     Vector2(0, -30 - 64 * static_cast<float>(i)), UiKit::kPanel, draws[i].key, 16);
        if (Text* caption = b->GetComponentInChildren<Text>()) {
            caption->alignment = TextAnchor::UpperCenter;
            caption->gameObject()->GetComponent<RectTransform>()->SetOffsets(Vector2(4, 18), Vector2(-4, -4));
        }
        Text* price = UiKit::Label(b->gameObject(), "price", Vector2(0.5f, 0), Vector2(130, 18), Vector2(0, 11), 14,
                                   TextAnchor::MiddleCenter, draws[i].price);
        price->color = draws[i].chip;
        switch (i) {
            case 0: OnButton<RandomCardCoin>(b); break;
            case 1: OnButton<RandomCardCoin1>(b); break;
            case 2: OnButton<RandomCardGem>(b); break;
            default: OnButton<RandomCardGem1>(b); break;
        }
    }
}

void BuildTowerBar(GameObject* canvas, std::vector<GameObject*>& made) {
    GameObject* bar = UiKit::Panel(canvas, "TowerDetailUI", Vector2(0, 0), Vector2(276, 50), Vector2(-1000, 0));
    made.push_back(bar);
    TowerDetailUI* ui = bar->AddComponent<TowerDetailUI>();
    struct Slot {
        const char* name;
        const char* key;
        Color color;
        Ref<Button> TowerDetailUI::*field;
    };
    const Slot slots[] = {{"btn_detail", "ui_bar_detail", UiKit::kPlain, &TowerDetailUI::btn_detail},
                          {"btn_stone", "ui_bar_rock", Color::Hex(0x6a6a72), &TowerDetailUI::btn_stone},
                          {"btn_delete", "ui_bar_remove", UiKit::kStop, &TowerDetailUI::btn_delete},
                          {"btn_star", "ui_bar_star", Color::Hex(0xb07a20), &TowerDetailUI::btn_star}};
    for (int i = 0; i < 4; ++i)
        ui->*slots[i].field = UiKit::KeyButton(bar, slots[i].name, Vector2(0, 0.5f), Vector2(64, 44),
                                                Vector2(34 + 69 * static_cast<float>(i), 0), slots[i].color, slots[i].key, 15);
}

MaterialCard* Slot(GameObject* parent, const char* name, Vector2 pos, const char* key) {
    GameObject* obj = UiKit::Panel(parent, name, Vector2(0.5f, 1), Vector2(104, 104), pos);
    MaterialCard* slot = obj->AddComponent<MaterialCard>();
    slot->default_color = Color::Hex(0x2a3442);
    slot->card_color = Color::Hex(0x3a6ea5);
    slot->lock_color = Color::Hex(0x14181e);
    slot->card_image = UiKit::Fill(obj, slot->default_color);
    slot->default_text = UiKit::KeyLabel(obj, "hint", Vector2(0.5f, 0.5f), Vector2(96, 30), Vector2(0), 15, key)->gameObject();
    slot->tower_name = UiKit::Label(obj, "name", Vector2(0.5f, 0.5f), Vector2(96, 40), Vector2(0, 6), 13);
    GameObject* stars = UiKit::Panel(obj, "stars", Vector2(0.5f, 0), Vector2(100, 22), Vector2(0, 14));
    StarRows(stars, Vector2(0.5f, 0.5f), Vector2(0), 14);
    slot->ui_star_parent = stars;
    return slot;
}

void BuildComposePanel(GameObject* canvas, std::vector<GameObject*>& made) {
    GameObject* panel = UiKit::Panel(canvas, "CardComposeManager", Vector2(1, 0.5f), Vector2(250, 380), Vector2(160, 0));
    made.push_back(panel);
    UiKit::Fill(panel, UiKit::kPanel);
    CardComposeManager* compose = panel->AddComponent<CardComposeManager>();
    UiKit::KeyLabel(panel, "title", Vector2(0.5f, 1), Vector2(230, 30), Vector2(0, -20), 20, "ui_compose_title");
    compose->upgrade_tower_card = Slot(panel, "upgrade", Vector2(0, -94), "ui_compose_tower");
    for (int i = 0; i < 4; ++i)
        compose->materialCards.push_back(Slot(panel, "material", Vector2(i % 2 ? 56.0f : -56.0f, i < 2 ? -206.0f : -316.0f),
                                              "ui_compose_material"));
    compose->animator = panel->AddComponent<Animator>(UiKit::ByAnimState({{3, "Show"}, {4, "Hide"}}));
    auto* slide = panel->AddComponent<StatePlacement>();
    slide->animator = compose->animator;
    slide->positions = {{"Show", Vector2(-135, 0)}};
    slide->default_position = Vector2(160, 0);
}

void BuildReveal(GameObject* canvas, std::vector<GameObject*>& made) {
    GameObject* panel = UiKit::Panel(canvas, "ShowCardManager", Vector2(0.5f, 1), Vector2(320, 120), Vector2(0, 90));
    made.push_back(panel);
    UiKit::Fill(panel, UiKit::kPanel);
    ShowCardManager* reveal = panel->AddComponent<ShowCardManager>();
    UiKit::KeyLabel(panel, "title", Vector2(0.5f, 1), Vector2(300, 26), Vector2(0, -18), 18, "ui_new_card");
    reveal->img_card = UiKit::Fill(UiKit::Panel(panel, "picture", Vector2(0, 0.5f), Vector2(64, 64), Vector2(50, -10)), kGold);
    reveal->txt_name = UiKit::Label(panel, "name", Vector2(0.5f, 0.5f), Vector2(200, 30), Vector2(36, 0), 20);
    GameObject* stars = UiKit::Panel(panel, "stars", Vector2(0.5f, 0.5f), Vector2(200, 24), Vector2(36, -30));
    for (GameObject* row : StarRows(stars, Vector2(0.5f, 0.5f), Vector2(0), 16)) reveal->stars.push_back(row);
    reveal->animator = panel->AddComponent<Animator>(UiKit::OneShot("Hidden", "Show", 2.5f, "show"));
    auto* slide = panel->AddComponent<StatePlacement>();
    slide->animator = reveal->animator;
    slide->positions = {{"Show", Vector2(0, -150)}};
    slide->default_position = Vector2(0, 90);
}

// Name and stars on top, picture on the left, description on the right: shared by the
// description and unlock screens.
struct CardSheet {
    Text* name;
    Text* detail;
    Image* picture;
    std::vector<GameObject*> stars;
};
CardSheet Sheet(GameObject* box) {
    CardSheet s;
    s.name = UiKit::Label(box, "name", Vector2(0.5f, 1), Vector2(520, 36), Vector2(0, -28), 26);
    s.name->font_style = FontStyle::Bold;
    s.stars = StarRows(box, Vector2(0.5f, 1), Vector2(0, -60), 20);
    s.picture = UiKit::Fill(UiKit::Panel(box, "picture", Vector2(0, 1), Vector2(120, 120), Vector2(90, -150)), kGold);
    s.detail = UiKit::Label(box, "detail", Vector2(1, 1), Vector2(370, 180), Vector2(-205, -170), 17, TextAnchor::UpperLeft);
    return s;
}

void BuildDialogs(GameObject* canvas, std::vector<GameObject*>& made) {
    // The description of a tower.
    GameObject* box = UiKit::Dialog(canvas, "DetailForm", Vector2(580, 360));
    made.push_back(box->transform()->parent()->gameObject());
    DetailForm* detail = box->transform()->parent()->gameObject()->AddComponent<DetailForm>();
    CardSheet sheet = Sheet(box);
    detail->txt_name = sheet.name;
    detail->txt_detail = sheet.detail;
    detail->img_card = sheet.picture;
    detail->star1 = sheet.stars[0], detail->star2 = sheet.stars[1], detail->star3 = sheet.stars[2];
    detail->star4 = sheet.stars[3], detail->star5 = sheet.stars[4];
    detail->btn_close = UiKit::KeyButton(box, "btn_close", Vector2(0.5f, 0), Vector2(160, 50), Vector2(0, 40), UiKit::kPlain, "ui_close");

    // The unlock offer.
    box = UiKit::Dialog(canvas, "UnlockForm", Vector2(580, 380));
    made.push_back(box->transform()->parent()->gameObject());
    UnlockForm* unlock = box->transform()->parent()->gameObject()->AddComponent<UnlockForm>();
    sheet = Sheet(box);
    unlock->txt_name = sheet.name;
    unlock->txt_detail = sheet.detail;
    unlock->img_card = sheet.picture;
    unlock->star1 = sheet.stars[0], unlock->star2 = sheet.stars[1], unlock->star3 = sheet.stars[2];
    unlock->star4 = sheet.stars[3], unlock->star5 = sheet.stars[4];
    unlock->btn_unlock = UiKit::KeyButton(box, "btn_unlock", Vector2(0.5f, 0), Vector2(200, 56), Vector2(-110, 44), UiKit::kGo, "ui_unlock");
    unlock->txt_number = UiKit::Label(unlock->btn_unlock->gameObject(), "gem", Vector2(1, 0.5f), Vector2(60, 24), Vector2(-34, -16), 14, TextAnchor::MiddleRight);
    unlock->txt_number->color = kGemBlue;
    unlock->btn_close = UiKit::KeyButton(box, "btn_close", Vector2(0.5f, 0), Vector2(160, 56), Vector2(110, 44), UiKit::kPlain, "ui_close");

    // The merge confirmation.
    box = UiKit::Dialog(canvas, "UpgradeMessageBox", Vector2(440, 250));
    made.push_back(box->transform()->parent()->gameObject());
    UpgradeMessageBox* upgrade = box->transform()->parent()->gameObject()->AddComponent<UpgradeMessageBox>();
    UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(400, 40), Vector2(0, -36), 26, "ui_upgrade_title");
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
    rock->btn_cancel2 = UiKit::KeyButton(box, "btn_cancel2", Vector2(1, 1), Vector2(36, 36), Vector2(-24, -24), UiKit::kStop, "");
    UiKit::Label(rock->btn_cancel2->gameObject(), "x", Vector2(0.5f), Vector2(36, 36), Vector2(0), 20, TextAnchor::MiddleCenter, "✕");

    // The prompt, over every other dialog.
    box = UiKit::Dialog(canvas, "MessageBoxForm", Vector2(480, 250));
    made.push_back(box->transform()->parent()->gameObject());
    MessageBoxForm* prompt = box->transform()->parent()->gameObject()->AddComponent<MessageBoxForm>();
    prompt->title = UiKit::Label(box, "title", Vector2(0.5f, 1), Vector2(440, 40), Vector2(0, -34), 26);
    prompt->title->font_style = FontStyle::Bold;
    prompt->content = UiKit::Label(box, "content", Vector2(0.5f, 0.5f), Vector2(440, 100), Vector2(0, 10), 20);
    prompt->btn_close = UiKit::KeyButton(box, "btn_close", Vector2(0.5f, 0), Vector2(160, 50), Vector2(0, 40), UiKit::kPlain, "ui_ok");
}

// Taps and drags on the board's ground (the floor picture is the board scenery's).
void BuildFloor(World& world, const GameData&) {
    if (GameObject* ground = world.Find("Board/ground")) ground->AddComponent<ClickFloor>();
}

void InsertBelow(GameObject* canvas, const char* above, const std::vector<GameObject*>& made) {
    Transform* top = canvas->transform()->Find(above);
    int at = top ? top->GetSiblingIndex() : canvas->transform()->childCount();
    for (GameObject* obj : made) obj->transform()->SetSiblingIndex(at++);
}

}  // namespace

void Panels::Build(World& world, Player& player, const GameData& data) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    std::vector<GameObject*> made;
    Cards::Build(player, canvas, data);
    if (BackpackPanelManager* pack = BackpackPanelManager::Instance.get()) made.push_back(pack->gameObject());
    BuildActionButtons(canvas, made);
    BuildShopDraws(canvas, made);
    BuildTowerBar(canvas, made);
    BuildComposePanel(canvas, made);
    BuildReveal(canvas, made);
    BuildDialogs(canvas, made);
    InsertBelow(canvas, "GuideManager", made);
    BuildFloor(world, data);
}

}  // namespace td
