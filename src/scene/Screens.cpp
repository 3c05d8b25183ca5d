/*
 * Builds the game canvas from code: the counters and clock, the day banners and next-day card, the
 * backpack, the flow buttons, the level select and the layer for floating numbers. Small helpers
 * make panels, labels and buttons, and the builders store what they get in the fields of the
 * managers and views that update it later. Later siblings cover earlier ones, so the build order
 * is the stacking order. RunOverlays and RunStateMarks look objects up by the names Canvas, hud
 * and GameBoot, so those names must stay.
 */
#include "scene/Screens.h"

#include "board/GameBoot.h"
#include "engine/Animator.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interaction/BackpackPanelManager.h"
#include "interaction/CoinManager.h"
#include "interaction/TowerCountManager.h"
#include "presentation/HUDText.h"
#include "screens/PlayerManager.h"
#include "scene/VisibleInState.h"
#include "waves/BossNear.h"
#include "waves/DayNumber.h"
#include "waves/NextDayView.h"
#include "waves/TimeManager.h"

namespace td {

namespace {

const Color kPanel = Color(0.08f, 0.1f, 0.14f, 0.72f);
const Color kScrim = Color(0.03f, 0.04f, 0.07f, 0.86f);

// Creates the object in World::Current(), while Build makes the canvas in the world it is given,
// so that world must be the current one. pos runs from the anchor point to the panel's centre.
GameObject* Panel(GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos) {
    GameObject* obj = World::Current().CreateObject(name, parent->transform());
    obj->AddComponent<RectTransform>()->SetAnchor(anchor, size, pos);
    return obj;
}

GameObject* Stretched(GameObject* parent, const char* name) {
    GameObject* obj = World::Current().CreateObject(name, parent->transform());
    obj->AddComponent<RectTransform>()->Stretch();
    return obj;
}

Image* Fill(GameObject* obj, Color c) {
    Image* img = obj->AddComponent<Image>();
    img->color = c;
    return img;
}

Text* Label(GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos, int fontSize,
            TextAnchor align = TextAnchor::MiddleCenter, const std::string& text = "") {
    Text* t = Panel(parent, name, anchor, size, pos)->AddComponent<Text>();
    t->font_size = fontSize;
    t->alignment = align;
    t->text = text;
    return t;
}

// The face image sits on the button's own object and the caption on a stretched child, so
// recolouring the face leaves the text alone. With an empty caption no child is made.
Button* MakeButton(GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos, Color c,
                   const std::string& caption = "") {
    GameObject* obj = Panel(parent, name, anchor, size, pos);
    Fill(obj, c);
    Button* b = obj->AddComponent<Button>();
    if (!caption.empty()) {
        Text* t = Stretched(obj, "caption")->AddComponent<Text>();
        t->text = caption;
        t->font_size = 26;
        t->font_style = FontStyle::Bold;
        t->alignment = TextAnchor::MiddleCenter;
    }
    return b;
}

// One controller, built on the first call and shared by the day banner and the boss warning. The
// trigger "show" leads to Show, whose clip of 2.5 seconds does not loop and then exits back to
// Hidden.
AnimatorControllerPtr ShowController() {
    static AnimatorControllerPtr controller = [] {
        auto c = std::make_shared<AnimatorController>();
        c->AddClip("Hidden", 1, true);
        c->AddClip("Show", 2.5f, false);
        c->AddState("Hidden");
        c->AddState("Show");
        c->MapTrigger("show", "Show");
        c->AddExit("Show", "Hidden");
        return c;
    }();
    return controller;
}

// The watcher goes on the holder and not on the content, because the content is what gets switched
// off; the holder has to stay active to bring it back. The content starts hidden.
void ShowOnlyWhileShown(GameObject* holder, Animator* animator, GameObject* content) {
    auto* v = holder->AddComponent<VisibleInState>();
    v->animator = animator;
    v->target = content;
    content->SetActive(false);
}

// A counter of the head-up display: a coloured chip and its number.
Text* Counter(GameObject* hud, const char* name, Color chip, Vector2 pos) {
    // The box is the parent of the returned number, and callers reach it that way to hide or pulse
    // the whole counter. Keep the label a direct child of the box.
    GameObject* box = Panel(hud, name, Vector2(0, 1), Vector2(150, 40), pos);
    Fill(box, kPanel);
    Fill(Panel(box, "icon", Vector2(0, 0.5f), Vector2(26, 26), Vector2(22, 0)), chip);
    // The chip spans 9 to 35 units from the box's left edge and the number 42 to 142, inside the
    // width of 150.
    return Label(box, "value", Vector2(0, 0.5f), Vector2(100, 36), Vector2(92, 0), 22, TextAnchor::MiddleLeft, "0");
}

// Needs CoinManager, TowerCountManager and TimeManager to exist already, as their instances are
// used without a check. Counters are 150 wide and 160 apart, which leaves gaps of 10.
void BuildHud(GameObject* canvas, const GameData& data) {
    GameObject* hud = Stretched(canvas, "hud");
    CoinManager* wallet = CoinManager::Instance.get();
    wallet->heart_number = Counter(hud, "hearts", Color::Hex(0xff5a6a), Vector2(90, -30));
    wallet->coin_number = Counter(hud, "coins", data.coin_hud_color, Vector2(250, -30));
    wallet->gem_number = Counter(hud, "gems", data.gem_hud_color, Vector2(410, -30));
    wallet->skin_number = Counter(hud, "skins", Color::Hex(0xc0a0ff), Vector2(570, -30));
    // Hides the box, not just the number, so that no empty chip is left in the row.
    wallet->skin_number->gameObject()->transform()->parent()->gameObject()->SetActive(false);

    TowerCountManager* counts = TowerCountManager::Instance.get();
    counts->txt_tower_count = Counter(hud, "towers", Color::Hex(0x9aa4b0), Vector2(90, -76));
    counts->txt_rock_count = Counter(hud, "rocks", data.TowerColor("RockTower"), Vector2(250, -76));

    TimeManager* clock = TimeManager::Instance.get();
    GameObject* time = Panel(hud, "clock", Vector2(0.5f, 1), Vector2(240, 64), Vector2(0, -36));
    Fill(time, kPanel);
    // The time line reaches from 27 above the clock's middle to 7 below it, and the day line from
    // there to 29 below, so the two meet without overlapping in a height of 64.
    clock->txt_time = Label(time, "time", Vector2(0.5f, 0.5f), Vector2(230, 34), Vector2(0, 10), 24);
    clock->txt_day = Label(time, "next_day", Vector2(0.5f, 0.5f), Vector2(230, 22), Vector2(0, -18), 15);
}

void BuildDayViews(World& world, GameObject* canvas) {
    GameObject* banner = Panel(canvas, "DayNumber", Vector2(0.5f, 0.62f), Vector2(520, 130), Vector2(0, 0));
    DayNumber* day = banner->AddComponent<DayNumber>();
    // The animator sits on the banner root beside DayNumber, while the visible card is a child.
    // That way the card can be off while the animator keeps running.
    day->animator = banner->AddComponent<Animator>(ShowController());
    GameObject* card = Stretched(banner, "content");
    Fill(card, kPanel);
    day->title = Label(card, "title", Vector2(0.5f, 0.5f), Vector2(500, 120), Vector2(0), 38);
    day->title->font_style = FontStyle::Bold;
    ShowOnlyWhileShown(banner, day->animator.get(), card);

    GameObject* warning = Panel(canvas, "BossNear", Vector2(0.5f, 0.45f), Vector2(640, 46), Vector2(0));
    BossNear* boss = warning->AddComponent<BossNear>();
    boss->animator = warning->AddComponent<Animator>(ShowController());
    GameObject* stripe = Stretched(warning, "stripe");
    Fill(stripe, Color::Hex(0xd83a3a, 0.85f));
    ShowOnlyWhileShown(warning, boss->animator.get(), stripe);

    GameObject* next = Panel(canvas, "NextDayView", Vector2(1, 1), Vector2(200, 150), Vector2(-110, -100));
    Fill(next, kPanel);
    NextDayView* view = next->AddComponent<NextDayView>();
    // The four lines are 28 apart and 26 high. The last ends 117 below the top of a card 150 high,
    // which leaves room for the boss strip at the foot.
    view->txt_hp = Label(next, "hp", Vector2(0.5f, 1), Vector2(180, 26), Vector2(0, -20), 18);
    view->txt_armor = Label(next, "armor", Vector2(0.5f, 1), Vector2(180, 26), Vector2(0, -48), 18);
    view->txt_heart_up = Label(next, "regen", Vector2(0.5f, 1), Vector2(180, 26), Vector2(0, -76), 18);
    view->txt_move_speed = Label(next, "speed", Vector2(0.5f, 1), Vector2(180, 26), Vector2(0, -104), 18);
    GameObject* bossMark = Panel(next, "boss", Vector2(0.5f, 0), Vector2(180, 18), Vector2(0, 14));
    Fill(bossMark, Color::Hex(0xd83a3a));
    // The strip starts hidden and is handed to the view as an object to switch, not as a text to
    // fill.
    bossMark->SetActive(false);
    view->txt_boss_obj = bossMark;
    // The preview model stands far below the board, where only a preview camera looks.
    GameObject* stand = world.CreateObject("next_chr_parent");
    stand->transform()->SetPosition(Vector3(0, -60, 0));
    view->next_chr_parent = stand;
}

void BuildLevelSelect(GameObject* canvas) {
    GameObject* panel = Stretched(canvas, "GameBoot");
    Fill(panel, kScrim);
    GameBoot* boot = panel->AddComponent<GameBoot>();
    for (int level = 1; level <= 10; ++level) {
        // Five to a row, with the integer division done before the cast. Level 7 gives 6 % 5 = 1
        // and 6 / 5 = 1, so it stands at x = -340 + 170 = -170 and y = 90 - 180 = -90.
        const float col = static_cast<float>((level - 1) % 5), row = static_cast<float>((level - 1) / 5);
        std::string name = "b" + std::to_string(level);
        Button* b = MakeButton(panel, name.c_str(), Vector2(0.5f, 0.5f), Vector2(150, 150),
                               Vector2(-340 + 170 * col, 90 - 180 * row), Color::Hex(0x3a6ea5), std::to_string(level));
        // Levels are added in ascending order, so level n sits at index n - 1 here and in
        // checkpoints_lock. The two lists must stay in step.
        boot->checkpoints.push_back(b->gameObject());
        // Made after the caption, so the dark pane covers the level number as well. The locks are
        // left switched on here.
        GameObject* lock = Stretched(b->gameObject(), "lock");
        Fill(lock, Color(0.1f, 0.1f, 0.12f, 0.75f));
        boot->checkpoints_lock.push_back(lock);
    }
}

void BuildFlow(GameObject* canvas) {
    GameObject* bar = Panel(canvas, "PlayerManager", Vector2(1, 0), Vector2(260, 60), Vector2(-140, 40));
    PlayerManager* flow = bar->AddComponent<PlayerManager>();
    // Buttons of 56 at steps of 64 leave gaps of 8. RunStateMarks later takes the faces of
    // btn_stop and btn_start from these fields, so this must run before it.
    flow->btn_stop = MakeButton(bar, "btn_stop", Vector2(0, 0.5f), Vector2(56, 56), Vector2(32, 0), kPanel, "II");
    flow->btn_start = MakeButton(bar, "btn_start", Vector2(0, 0.5f), Vector2(56, 56), Vector2(96, 0), kPanel, "▶");
    flow->btn_restart = MakeButton(bar, "btn_restart", Vector2(0, 0.5f), Vector2(56, 56), Vector2(160, 0), kPanel, "↺");
    flow->btn_menu = MakeButton(bar, "btn_menu", Vector2(0, 0.5f), Vector2(56, 56), Vector2(224, 0), kPanel, "≡");
}

void BuildBackpack(GameObject* canvas) {
    GameObject* pack = Panel(canvas, "BackpackPanelManager", Vector2(0.5f, 0), Vector2(760, 110), Vector2(0, 60));
    Fill(pack, kPanel);
    BackpackPanelManager* bag = pack->AddComponent<BackpackPanelManager>();
    bag->content = Stretched(pack, "content");
    for (NodeDef base : kTowerBaseKinds) {
        bag->default_cards_start1.push_back(base);
        // Counts on the enum keeping a tower's next two kinds right after its base: a base of
        // value n puts n, n + 1 and n + 2 at the same index of the three lists. Inserting a value
        // in between would deal out wrong cards.
        bag->default_cards_start2.push_back(static_cast<NodeDef>(ToInt(base) + 1));
        bag->default_cards_start3.push_back(static_cast<NodeDef>(ToInt(base) + 2));
    }
    bag->default_cards_other = {NodeDef::RockTower, NodeDef::Hammer1, NodeDef::Hammer2, NodeDef::Hammer3};
}

}  // namespace

// The level select comes after the other panels so that its scrim covers them, and the floating
// numbers come last, above that. The managers BuildHud fills must exist before this is called.
void Screens::Build(World& world, const GameData& data) {
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    // Halfway between scaling by width and scaling by height, so neither side alone decides the
    // size on screens of another shape.
    canvas->AddComponent<CanvasScaler>()->match_width_or_height = 0.5f;
    canvas->AddComponent<RectTransform>();

    BuildHud(canvas, data);
    BuildDayViews(world, canvas);
    BuildBackpack(canvas);
    BuildFlow(canvas);
    BuildLevelSelect(canvas);

    GameObject* floating = Stretched(canvas, "HUDText");
    floating->GetComponent<RectTransform>()->pivot = Vector2(0, 0);  // labels are placed from the lower-left
    HUDText* numbers = floating->AddComponent<HUDText>();
    numbers->hud_parent = numbers->gameObject();
    // This is why the canvas is given a RectTransform above before anything is hung on it.
    numbers->main_canvas = canvas->GetComponent<RectTransform>();
}

}  // namespace td
