/*
 * Builds the game scene's canvas and the screens on it: the status panel and clock, the day and
 * boss banners, the next round's panel, the flow buttons, the level choice and the layer for
 * floating numbers. Each builder lays out its widgets and stores them in the fields of the
 * component that drives them. The managers for coins, tower counts and time are used through their
 * instances without a check, so they must exist before Build runs. Object names such as
 * "hud/status" and "speed_slot" serve as lookup paths for the comfort controls, so renaming one
 * cuts that link.
 */
#include "scene/GameCanvas.h"

#include "board/GameBoot.h"
#include "engine/Animator.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "interaction/TowerCountManager.h"
#include "presentation/HUDText.h"
#include "presentation/UICameraAdjustor.h"
#include "screens/UiKit.h"
#include "presentation/VisibleInState.h"
#include "screens/PlayerManager.h"
#include "waves/BossNear.h"
#include "waves/DayNumber.h"
#include "waves/NextDayView.h"
#include "waves/TimeManager.h"

namespace td {

namespace {

constexpr float kEdge = UiKit::kEdge;
// Where the next round's monster stands for its portrait: far below the board.
const Vector3 kPreviewStand(0, -60, 0);

AnimatorControllerPtr ShowController() {
    // Made at the first call and then shared, so the day banner and the boss warning have
    // animators of their own on one common controller.
    static AnimatorControllerPtr controller = UiKit::OneShot("Hidden", "Show", 2.5f, "show");
    return controller;
}

// The holder carries the animator and the watcher and stays active; only the content below it is
// switched. Passing the holder itself as content would switch off the very components that should
// bring it back. The content starts hidden.
void ShowOnlyWhileShown(GameObject* holder, Animator* animator, GameObject* content) {
    auto* v = holder->AddComponent<VisibleInState>();
    v->animator = animator;
    v->target = content;
    content->SetActive(false);
}

// A counter of the head-up display: its icon and its number, `width` wide, from `x` in its row.
Text* Counter(GameObject* row, const char* name, UiIcon icon, float x, float width, int font_size) {
    // The x passed in is the counter's left edge, while a panel is placed by its centre, hence the
    // added half width.
    GameObject* box = UiKit::Panel(row, name, Vector2(0, 0.5f), Vector2(width, 36), Vector2(x + width / 2, 0));
    const float side = static_cast<float>(font_size) + 10;
    UiKit::Icon(box, "icon", Vector2(0, 0.5f), Vector2(side), Vector2(side / 2, 0), icon);
    // The number takes what the icon leaves. At width 110 and font size 22 the icon is 32 wide, so
    // the text is 110 - 32 - 6 = 72 wide, centred on 74, and ends exactly at 110.
    Text* value = UiKit::Label(box, "value", Vector2(0, 0.5f), Vector2(width - side - 6, 34),
                               Vector2(side + 6 + (width - side - 6) / 2, 0), font_size, TextAnchor::MiddleLeft, "0");
    value->font_style = FontStyle::Bold;
    // The width is fixed, so a number that grows long shrinks towards kSmallestText instead of
    // running into the next counter.
    value->resize_text_for_best_fit = true;
    value->resize_text_max_size = font_size;
    value->resize_text_min_size = UiKit::kSmallestText;
    return value;
}

// Upper left: hearts, coins and gems, and under them the tower and rock counts.
void BuildHud(GameObject* canvas) {
    GameObject* hud = UiKit::Stretched(canvas, "hud");
    const Vector2 size(400, 92);
    GameObject* status = UiKit::Panel(hud, "status", Vector2(0, 1), size, Vector2(kEdge + size.x / 2, -kEdge - size.y / 2));
    UiKit::Frame(status, size)->raycast_target = false;
    // Both rows are 380 wide. The hearts take 0 to 110, the coins 120 to 250 and the gems 260 to
    // 380, so the wallet row is full and another visible counter would need a wider panel.
    GameObject* top = UiKit::Panel(status, "wallet", Vector2(0.5f, 1), Vector2(size.x - 20, 40), Vector2(0, -25));
    GameObject* bottom = UiKit::Panel(status, "counts", Vector2(0.5f, 0), Vector2(size.x - 20, 34), Vector2(0, 24));
    CoinManager* wallet = CoinManager::Instance.get();
    wallet->heart_number = Counter(top, "hearts", UiIcon::Heart, 0, 110, 22);
    wallet->coin_number = Counter(top, "coins", UiIcon::Coin, 120, 130, 22);
    wallet->gem_number = Counter(top, "gems", UiIcon::Gem, 260, 120, 22);
    wallet->heart_number->color = Color::Hex(0xff9aa6);
    wallet->coin_number->color = UiKit::kGold;
    wallet->gem_number->color = Color::Hex(0x9ad4ff);
    // Skins have no place in this game's economy: kept, never shown.
    wallet->skin_number = Counter(top, "skins", UiIcon::Star, 0, 100, 18);
    // The number's parent is the box made by Counter, so icon and number vanish together, while
    // skin_number still points to a real label that can be written to. Its place at 0 is the
    // hearts' own, which does not matter while it is hidden.
    wallet->skin_number->transform()->parent()->gameObject()->SetActive(false);

    TowerCountManager* counts = TowerCountManager::Instance.get();
    counts->txt_tower_count = Counter(bottom, "towers", UiIcon::Tower, 0, 150, 17);
    counts->txt_rock_count = Counter(bottom, "rocks", UiIcon::Rock, 170, 150, 17);

    // Top middle: the clock, and the day the next round comes.
    TimeManager* clock = TimeManager::Instance.get();
    const Vector2 clock_size(270, 72);
    // The clock is a child of the "hud" layer beside the status panel, not inside it, so that it
    // can be moved on its own.
    GameObject* time = UiKit::Panel(hud, "clock", Vector2(0.5f, 1), clock_size, Vector2(0, -kEdge - clock_size.y / 2));
    UiKit::Frame(time, clock_size)->raycast_target = false;
    UiKit::Icon(time, "icon", Vector2(0, 0.5f), Vector2(34), Vector2(30, 8), UiIcon::Clock);
    clock->txt_time = UiKit::Label(time, "time", Vector2(0.5f, 1), Vector2(200, 34), Vector2(20, -24), 24);
    clock->txt_time->font_style = FontStyle::Bold;
    clock->txt_time->resize_text_for_best_fit = true;
    clock->txt_time->resize_text_max_size = 24;
    clock->txt_time->resize_text_min_size = UiKit::kSmallestText;
    // This label is right-aligned and ends at -30 + 60 = 30, and the day after it is left-aligned
    // from 84 - 50 = 34. The two read as one line with a gap of 4, whatever the length of the
    // words.
    Text* next = UiKit::KeyLabel(time, "next_label", Vector2(0.5f, 0), Vector2(120, 22), Vector2(-30, 16), 15, "hud_next_day",
                                 TextAnchor::MiddleRight);
    next->color = UiKit::kMuted;
    clock->txt_day = UiKit::Label(time, "next_day", Vector2(0.5f, 0), Vector2(100, 22), Vector2(84, 16), 15, TextAnchor::MiddleLeft);
    clock->txt_day->color = UiKit::kGold;
}

// The banner of a new day and the warning before a boss day sit over the board for a moment:
// they show, but never take a tap meant for the board.
void BuildDayViews(GameObject* canvas) {
    // The banner object itself has no picture; the visible card is a stretched child, which can be
    // hidden while the DayNumber component and its animator stay active.
    GameObject* banner = UiKit::Panel(canvas, "DayNumber", Vector2(0.5f, 0.64f), Vector2(520, 130));
    DayNumber* day = banner->AddComponent<DayNumber>();
    day->animator = banner->AddComponent<Animator>(ShowController());
    GameObject* card = UiKit::Stretched(banner, "content");
    UiKit::Frame(card, Vector2(520, 130), Color(0.09f, 0.12f, 0.17f, 0.8f), Color(1, 0.82f, 0.3f, 0.9f))->raycast_target = false;
    day->title = UiKit::Label(card, "title", Vector2(0.5f, 0.5f), Vector2(490, 116), Vector2(0), 36);
    day->title->font_style = FontStyle::Bold;
    day->title->color = Color::Hex(0xfff0c0);
    day->title->resize_text_for_best_fit = true;
    day->title->resize_text_max_size = 36;
    day->title->resize_text_min_size = 14;
    ShowOnlyWhileShown(banner, day->animator.get(), card);

    GameObject* warning = UiKit::Panel(canvas, "BossNear", Vector2(0.5f, 0.45f), Vector2(560, 56));
    BossNear* boss = warning->AddComponent<BossNear>();
    boss->animator = warning->AddComponent<Animator>(ShowController());
    GameObject* stripe = UiKit::Stretched(warning, "stripe");
    UiKit::Frame(stripe, Vector2(560, 56), Color::Hex(0xb82a2a, 0.9f), Color::Hex(0xffb0a0))->raycast_target = false;
    UiKit::Icon(stripe, "skull_l", Vector2(0, 0.5f), Vector2(38), Vector2(32, 0), UiIcon::Boss);
    UiKit::Icon(stripe, "skull_r", Vector2(1, 0.5f), Vector2(38), Vector2(-32, 0), UiIcon::Boss);
    // The skulls reach 51 units in from each end, which leaves 560 - 102 = 458 for the text; its
    // 440 stays clear of both.
    Text* text = UiKit::KeyLabel(stripe, "text", Vector2(0.5f, 0.5f), Vector2(440, 46), Vector2(0), 24, "hud_boss_warning");
    text->font_style = FontStyle::Bold;
    ShowOnlyWhileShown(warning, boss->animator.get(), stripe);
}

// One labelled figure of the next round: icon, name, value.
Text* StatRow(GameObject* panel, const char* name, UiIcon icon, const char* key, float y) {
    // Wide enough for seven digits at the smallest text size.
    GameObject* row = UiKit::Panel(panel, name, Vector2(1, 1), Vector2(154, 22), Vector2(-12 - 77, y));
    UiKit::Icon(row, "icon", Vector2(0, 0.5f), Vector2(20), Vector2(10, 0), icon);
    // The label covers 24 to 82 of the row and the value the last 72 units, from 82 to 154. They
    // touch without overlapping, so one can grow only at the other's cost.
    Text* label = UiKit::KeyLabel(row, "label", Vector2(0, 0.5f), Vector2(58, 22), Vector2(24 + 29, 0), 14, key, TextAnchor::MiddleLeft);
    label->color = UiKit::kMuted;
    Text* value = UiKit::Label(row, "value", Vector2(1, 0.5f), Vector2(72, 22), Vector2(-36, 0), 15, TextAnchor::MiddleRight);
    value->font_style = FontStyle::Bold;
    value->resize_text_for_best_fit = true;
    value->resize_text_max_size = 15;
    value->resize_text_min_size = UiKit::kSmallestText;
    return value;
}

// Upper right: the next round's monster, turning on its stand, with its figures beside it.
void BuildNextRound(World& world, GameObject* canvas) {
    const Vector2 size(274, 150);
    // Under the flow buttons.
    GameObject* next = UiKit::Panel(canvas, "NextDayView", Vector2(1, 1), size, Vector2(-kEdge - size.x / 2, -82 - size.y / 2));
    UiKit::Frame(next, size)->raycast_target = false;
    NextDayView* view = next->AddComponent<NextDayView>();
    Text* title = UiKit::KeyLabel(next, "title", Vector2(0.5f, 1), Vector2(size.x - 24, 24), Vector2(0, -18), 16,
                                  "hud_next_round", TextAnchor::MiddleLeft);
    title->font_style = FontStyle::Bold;
    title->color = UiKit::kGold;

    // The portrait: a camera that sees only the "nextround" layer draws into a picture.
    const int layer = LayerMask::Define("nextround");
    // The picture is shared by the raw image that shows it and the camera that draws into it, and
    // lives as long as one of them holds it.
    auto picture = std::make_shared<Texture2D>(192, 192, "next round");
    picture->render_target = true;
    // The portrait stands 30 units above the panel's lower edge, which keeps the strip below free
    // for the round's description, covering 5 to 25.
    GameObject* frame = UiKit::Panel(next, "portrait", Vector2(0, 0), Vector2(84, 84), Vector2(12 + 42, 30 + 42));
    frame->AddComponent<RawImage>()->texture = picture;
    frame->GetComponent<RawImage>()->raycast_target = false;
    GameObject* cam = world.CreateObject("NextRoundCamera");
    // The camera stands 2.6 in front of the stand and 1.1 above it and looks at a point 0.5 up.
    // Both are given relative to kPreviewStand, so moving the stand takes the view along.
    cam->transform()->SetPosition(kPreviewStand + Vector3(0, 1.1f, 2.6f));
    cam->transform()->LookAt(kPreviewStand + Vector3(0, 0.5f, 0));
    auto* camera = cam->AddComponent<Camera>();
    camera->field_of_view = 32;
    camera->culling_mask = 1 << layer;
    camera->background_color = Color::Hex(0x22324a);
    camera->target_texture = picture;
    camera->depth = -10;

    // The four rows are 22 high and 22 apart, so they touch. The last one ends at -119, and the
    // description's top is at -125; a fifth row would run into it.
    view->txt_hp = StatRow(next, "hp", UiIcon::Heart, "hud_stat_hp", -42);
    view->txt_armor = StatRow(next, "armor", UiIcon::Armor, "hud_stat_armor", -64);
    view->txt_heart_up = StatRow(next, "regen", UiIcon::Regen, "hud_stat_regen", -86);
    view->txt_move_speed = StatRow(next, "speed", UiIcon::Speed, "hud_stat_speed", -108);
    // Under it all, how the round comes: how many from how many entrances, a boss, the end.
    view->txt_round_info = UiKit::Label(next, "round_info", Vector2(0.5f, 0), Vector2(size.x - 20, 20), Vector2(0, 15), 14,
                                        TextAnchor::MiddleCenter);
    view->txt_round_info->color = Color::Hex(0xffe6a0);
    GameObject* bossMark = UiKit::Panel(frame, "boss", Vector2(0.5f, 0), Vector2(90, 22), Vector2(0, 13));
    UiKit::Frame(bossMark, Vector2(90, 22), Color::Hex(0xb82a2a, 0.95f), Color::Hex(0xffb0a0))->raycast_target = false;
    UiKit::KeyLabel(bossMark, "text", Vector2(0.5f), Vector2(84, 20), Vector2(0), 14, "hud_boss")->font_style = FontStyle::Bold;
    // Hidden until it is switched on through txt_boss_obj. As a child of the portrait it lies
    // across the picture's lower edge.
    bossMark->SetActive(false);
    view->txt_boss_obj = bossMark;
    GameObject* stand = world.CreateObject("next_chr_parent");
    stand->transform()->SetPosition(kPreviewStand);
    stand->transform()->SetEulerAngles(Vector3(0, 20, 0));  // three-quarters towards the camera
    // The view gets an empty, already turned parent, so that what is put under it takes over the
    // place in front of the camera and the angle.
    view->next_chr_parent = stand;
}

void BuildLevelSelect(GameObject* canvas) {
    GameObject* panel = UiKit::Stretched(canvas, "GameBoot");
    UiKit::Fill(panel, Color(0.03f, 0.04f, 0.07f, 0.88f));
    GameBoot* boot = panel->AddComponent<GameBoot>();
    Text* title = UiKit::KeyLabel(panel, "title", Vector2(0.5f, 0.5f), Vector2(600, 60), Vector2(0, 250), 36, "level_select_title");
    title->font_style = FontStyle::Bold;
    title->color = UiKit::kGold;
    for (int level = 1; level <= 10; ++level) {
        // Five levels to a row, counted from zero: level 8 gives column 2 and row 1, and so the
        // position (0, -100). The division must stay one of whole numbers, before the cast, or the
        // rows would drift apart within a line.
        const float col = static_cast<float>((level - 1) % 5), row = static_cast<float>((level - 1) / 5);
        const std::string name = "b" + std::to_string(level);
        // The endless tenth level has its own colour.
        const Color c = level == 10 ? Color::Hex(0x8a4ab0) : UiKit::kPlain;
        Button* b = UiKit::KeyButton(panel, name, Vector2(0.5f, 0.5f), Vector2(150, 150),
                                     Vector2(-340 + 170 * col, 80 - 180 * row), c, "");
        Text* number = UiKit::Label(b->gameObject(), "number", Vector2(0.5f), Vector2(140, 80), Vector2(0, 14), 56,
                                    TextAnchor::MiddleCenter, std::to_string(level));
        number->font_style = FontStyle::Bold;
        UiKit::KeyLabel(b->gameObject(), "caption", Vector2(0.5f, 0), Vector2(136, 30), Vector2(0, 26), 16,
                        level == 10 ? "level_endless" : "level_name");
        // Each pass pushes once into checkpoints, checkpoints_won and checkpoints_lock, so level n
        // is at index n - 1 in all three. Skipping one push for a level would shift the lists
        // against each other.
        boot->checkpoints.push_back(b->gameObject());
        GameObject* won = UiKit::Panel(b->gameObject(), "won", Vector2(0.5f, 1), Vector2(104, 24), Vector2(0, -16));
        UiKit::Frame(won, Vector2(104, 24), Color::Hex(0x2f8a45, 0.95f), Color::Hex(0xa8f0a0))->raycast_target = false;
        Text* won_text = UiKit::KeyLabel(won, "text", Vector2(0.5f), Vector2(98, 22), Vector2(0), 14, "level_won");
        won_text->font_style = FontStyle::Bold;
        won_text->resize_text_min_size = 14;
        won->SetActive(false);
        boot->checkpoints_won.push_back(won);
        GameObject* lock = UiKit::Stretched(b->gameObject(), "lock");
        UiKit::Frame(lock, Vector2(150, 150), Color(0.06f, 0.07f, 0.1f, 0.72f), Color(0.3f, 0.32f, 0.38f, 0.9f));
        UiKit::Icon(lock, "icon", Vector2(1, 1), Vector2(40), Vector2(-26, -26), UiIcon::Lock);
        // Unlike the "won" badge, the lock is not switched off here, so a level starts out covered
        // until something hides its lock.
        boot->checkpoints_lock.push_back(lock);
    }
    boot->btn_back = UiKit::KeyButton(panel, "btn_level_back", Vector2(0, 1), Vector2(150, 54), Vector2(UiKit::kEdge + 85, -UiKit::kEdge - 37),
                                      UiKit::kPlain, "level_back", 22);
    // KeyButton returns only the button, so its caption is found again by name. If there is none,
    // the smallest text size is simply left as it was.
    if (Transform* caption = boot->btn_back->transform()->Find("caption"))
        if (auto* t = caption->gameObject()->GetComponent<Text>()) t->resize_text_min_size = 14;
}

// Upper right: pause, run, restart and the menu in one row of buttons. The row keeps its left
// end free for a game-speed button ("speed_slot").
void BuildFlow(GameObject* canvas) {
    const Vector2 size(306, 62);
    GameObject* bar = UiKit::Panel(canvas, "PlayerManager", Vector2(1, 1), size, Vector2(-kEdge - size.x / 2, -kEdge - size.y / 2));
    PlayerManager* flow = bar->AddComponent<PlayerManager>();
    const Vector2 button(56, 56);
    // The slots are 62 apart with buttons 56 wide, so 6 units lie between them. The centres run
    // from 28 to 276, the last button ends at 304, and the bar's 306 just holds all five.
    auto at = [](int slot) { return Vector2(28 + 62 * static_cast<float>(slot), 0); };
    // An empty panel that keeps the first place free. Its size matters too, since the speed button
    // takes its own size from it.
    UiKit::Panel(bar, "speed_slot", Vector2(0, 0.5f), button, at(0));
    const Color c = Color::Hex(0x2e3e56);
    flow->btn_stop = UiKit::IconButton(bar, "btn_stop", Vector2(0, 0.5f), button, at(1), c, UiIcon::Pause);
    flow->btn_start = UiKit::IconButton(bar, "btn_start", Vector2(0, 0.5f), button, at(2), UiKit::kGo, UiIcon::Play);
    flow->btn_restart = UiKit::IconButton(bar, "btn_restart", Vector2(0, 0.5f), button, at(3), c, UiIcon::Restart);
    flow->btn_menu = UiKit::IconButton(bar, "btn_menu", Vector2(0, 0.5f), button, at(4), c, UiIcon::Menu);
}

}  // namespace

void GameCanvas::Build(World& world) {
    // Other code finds this object by the name "Canvas", and the panels below it by their paths.
    GameObject* canvas = world.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    canvas->AddComponent<CanvasScaler>();
    canvas->AddComponent<UICameraAdjustor>();  // wide screens match the height, narrow ones the width
    canvas->AddComponent<RectTransform>();

    BuildHud(canvas);
    BuildDayViews(canvas);
    BuildNextRound(world, canvas);
    BuildFlow(canvas);
    BuildLevelSelect(canvas);

    GameObject* floating = UiKit::Stretched(canvas, "HUDText");
    floating->GetComponent<RectTransform>()->pivot = Vector2(0, 0);  // labels are placed from the lower-left
    HUDText* numbers = floating->AddComponent<HUDText>();
    numbers->fontSize = 22;
    numbers->fontStyle = FontStyle::Bold;
    // The labels' parent is this stretched layer itself, so they share its lower-left pivot, while
    // the canvas's rect is handed over separately.
    numbers->hud_parent = numbers->gameObject();
    numbers->main_canvas = canvas->GetComponent<RectTransform>();
}

}  // namespace td
