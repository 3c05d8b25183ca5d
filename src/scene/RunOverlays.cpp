/*
 * Hangs the overlays of a run on the existing Canvas object and stores their buttons and texts in
 * the components that drive them. Each dialog builder here follows one pattern: UiKit::Dialog
 * gives the inner box, the screen's component goes on the box's parent, and the widgets made in
 * the box go into that component's fields. What a click does is left to those components. Sibling
 * order decides what covers what, so the order of calls in Build is part of the layout.
 */
#include "scene/RunOverlays.h"

#include "ads/RewardedVideoScreen.h"
#include "ads/RewardedVideoService.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "scene/AudioRig.h"
#include "scene/SettingsPanel.h"
#include "scene/TutorialPages.h"
#include "screens/UiKit.h"
#include "screens/BtnSettlement.h"
#include "screens/ComputerShop.h"
#include "core/DialogRect.h"
#include "screens/GameOver.h"
#include "screens/GameSettlement.h"
#include "screens/GuideManager.h"
#include "screens/MessageBoxQuit.h"
#include "screens/OpenComputer.h"

#include <vector>

namespace td {

namespace {

const Color kGold = Color::Hex(0xffd24a);

// The box is a child of the dialog's root. The root carries the backdrop image and the screen's
// component, so moving or switching off the root takes the box with it.
GameObject* DialogOf(GameObject* box) { return box->transform()->parent()->gameObject(); }

// Hangs from the middle of the box's top edge, its centre 36 units down unless y says otherwise.
// BuildSettlement keeps the returned label as txt_title; the other builders drop it.
Text* Title(GameObject* box, const char* key, float y = -36) {
    Text* t = UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(560, 46), Vector2(0, y), 30, key);
    t->font_style = FontStyle::Bold;
    t->color = kGold;
    return t;
}

// The small cross in a box's upper-right corner.
Button* CornerClose(GameObject* box, const char* name) {
    // Offsets run to the widget's centre: a square of 40 set 26 in from the corner leaves a margin
    // of 6 on both sides.
    return UiKit::IconButton(box, name, Vector2(1, 1), Vector2(40, 40), Vector2(-26, -26), UiKit::kStop, UiIcon::Close);
}

void BuildBoardButtons(GameObject* canvas) {
    // The settle button waits above the top edge; at 01:00 of every tenth day of the endless
    // level it drops in under the clock (it moves 100 units up to hide, 38 down to show).
    GameObject* holder = UiKit::Panel(canvas, "settle_holder", Vector2(0.5f, 1), Vector2(200, 48), Vector2(0, -72));
    // The holder stays put and gives the button its zero point, so the button's local position is
    // purely its slide.
    Button* settle = UiKit::KeyButton(holder, "btn_settlement", Vector2(0.5f, 0.5f), Vector2(200, 48), Vector2(0),
                                      UiKit::kGo, "settle_button", 20);
    settle->gameObject()->AddComponent<BtnSettlement>();
    // Starts out of sight: the holder's centre is 72 below the top edge, so 100 up puts the
    // button's centre 28 above it, and its lower edge (half of 48 further down) still 4 above.
    settle->transform()->SetLocalPosition(Vector3(0, 100, 0));

    // Right edge, under the shop draws.
    Button* shop = UiKit::IconKeyButton(canvas, "btn_shop_open", Vector2(1, 0), Vector2(150, 46),
                                        Vector2(-UiKit::kEdge - 75, 126), Color::Hex(0x2e3e56), UiIcon::Shop, "shop_open", 18);
    shop->gameObject()->AddComponent<OpenComputer>();
}

void BuildShop(GameObject* canvas) {
    GameObject* box = UiKit::Dialog(canvas, "ComputerShop", Vector2(620, 330));
    auto* shop = DialogOf(box)->AddComponent<ComputerShop>();
    // Put away as part of building, so that the shop does not stand open when the run starts. It
    // is the root that gets hidden, not the inner box.
    SetDialogShown(DialogOf(box), false, ComputerShop::kHiddenX);
    Title(box, "shop_title");
    UiKit::KeyLabel(box, "text", Vector2(0.5f, 0.5f), Vector2(560, 170), Vector2(0, 20), 19, "shop_text", TextAnchor::UpperLeft);
    shop->btn_close = UiKit::KeyButton(box, "btn_shop_close", Vector2(0.5f, 0), Vector2(180, 54), Vector2(0, 44),
                                       UiKit::kPlain, "ui_close");
    shop->btn_close2 = CornerClose(box, "btn_shop_close2");
}

void BuildQuit(GameObject* canvas) {
    GameObject* box = UiKit::Dialog(canvas, "MessageBoxQuit", Vector2(500, 270));
    auto* quit = DialogOf(box)->AddComponent<MessageBoxQuit>();
    Title(box, "quit_title");
    UiKit::KeyLabel(box, "text", Vector2(0.5f, 0.5f), Vector2(440, 80), Vector2(0, 10), 20, "quit_text");
    quit->btn_ok = UiKit::KeyButton(box, "btn_quit_ok", Vector2(0.5f, 0), Vector2(170, 56), Vector2(-100, 44), UiKit::kStop, "ui_ok");
    quit->btn_cancel = UiKit::KeyButton(box, "btn_quit_cancel", Vector2(0.5f, 0), Vector2(170, 56), Vector2(100, 44),
                                        UiKit::kPlain, "ui_cancel");
    quit->btn_cancel2 = CornerClose(box, "btn_quit_cancel2");
}

void BuildGameOver(GameObject* canvas) {
    GameObject* box = UiKit::Dialog(canvas, "GameOver", Vector2(660, 380));
    auto* over = DialogOf(box)->AddComponent<GameOver>();
    Title(box, "over_title");
    UiKit::KeyLabel(box, "text", Vector2(0.5f, 0.5f), Vector2(600, 120), Vector2(0, 30), 20, "over_text");
    // Three buttons of 200 at -210, 0 and 210 leave gaps of 10 and reach 310 to each side, inside
    // the box's half width of 330. A wider button needs new offsets.
    over->btn_ads = UiKit::KeyButton(box, "btn_ads", Vector2(0.5f, 0), Vector2(200, 64), Vector2(-210, 52), UiKit::kGo,
                                     "over_watch", 22);
    over->btn_restart = UiKit::KeyButton(box, "btn_over_restart", Vector2(0.5f, 0), Vector2(200, 64), Vector2(0, 52),
                                         UiKit::kPlain, "over_restart", 20);
    over->btn_quit = UiKit::KeyButton(box, "btn_over_quit", Vector2(0.5f, 0), Vector2(200, 64), Vector2(210, 52),
                                      UiKit::kStop, "over_quit", 20);
}

void BuildSettlement(GameObject* canvas) {
    GameObject* box = UiKit::Dialog(canvas, "GameSettlement", Vector2(660, 460));
    auto* settle = DialogOf(box)->AddComponent<GameSettlement>();
    settle->txt_title = Title(box, "settle_title");
    // A plain Label, so it carries no language key and starts without text. Its top is 319 down,
    // clear of the last reward row, which ends at 300.
    settle->txt_unlocked = UiKit::Label(box, "unlocked", Vector2(0.5f, 1), Vector2(520, 34), Vector2(0, -336), 22);
    settle->txt_unlocked->font_style = FontStyle::Bold;
    settle->txt_unlocked->color = Color::Hex(0x8ee07a);
    struct Reward {
        const char* key;
        UiIcon icon;
        // Says which label of GameSettlement the row fills, so that one loop can serve three
        // different fields.
        Ref<Text> GameSettlement::*field;
    };
    const Reward rewards[] = {{"settle_days", UiIcon::Clock, &GameSettlement::txt_Checkpoint},
                              {"settle_towers", UiIcon::Tower, &GameSettlement::txt_Tower},
                              {"settle_bosses", UiIcon::Boss, &GameSettlement::txt_Boss}};
    // The bound must match the entries in rewards. Row centres lie at -116, -192 and -268; rows 64
    // high at a step of 76 leave 12 between them.
    for (int i = 0; i < 3; ++i) {
        GameObject* row = UiKit::Panel(box, "reward", Vector2(0.5f, 1), Vector2(520, 64), Vector2(0, -116 - 76 * static_cast<float>(i)));
        UiKit::Frame(row, Vector2(520, 64), Color(1, 1, 1, 0.06f), Color(1, 1, 1, 0.12f));
        UiKit::Icon(row, "icon", Vector2(0, 0.5f), Vector2(40, 40), Vector2(32, 0), rewards[i].icon);
        UiKit::KeyLabel(row, "label", Vector2(0, 0.5f), Vector2(280, 50), Vector2(200, 0), 21, rewards[i].key,
                        TextAnchor::MiddleLeft);
        UiKit::Icon(row, "gem", Vector2(1, 0.5f), Vector2(30, 30), Vector2(-28, 0), UiIcon::Gem);
        Text* gems = UiKit::Label(row, "gems", Vector2(1, 0.5f), Vector2(150, 56), Vector2(-126, 0), 32, TextAnchor::MiddleRight);
        gems->font_style = FontStyle::Bold;
        gems->color = Color::Hex(0x8fd0ff);
        // The dot binds before ->*, so the member pointer is read from the entry first and then
        // written through: for i = 1 the label lands in settle->txt_Tower.
        settle->*rewards[i].field = gems;
    }
    settle->btn_restart = UiKit::KeyButton(box, "btn_settle_restart", Vector2(0.5f, 0), Vector2(190, 60), Vector2(-205, 48),
                                           UiKit::kGo, "settle_restart", 20);
    settle->btn_menu = UiKit::KeyButton(box, "btn_settle_menu", Vector2(0.5f, 0), Vector2(190, 60), Vector2(0, 48),
                                        UiKit::kPlain, "settle_menu", 20);
    settle->btn_quit = UiKit::KeyButton(box, "btn_settle_quit", Vector2(0.5f, 0), Vector2(190, 60), Vector2(205, 48),
                                        UiKit::kStop, "settle_quit", 20);
}

void BuildVideo(World& world, GameObject* canvas) {
    // The service gets an object of its own outside the canvas, so it does not hang on whether the
    // video dialog is shown.
    world.CreateObject("RewardedVideoService")->AddComponent<RewardedVideoService>();
    GameObject* box = UiKit::Dialog(canvas, "RewardedVideo", Vector2(720, 460));
    GameObject* dialog = DialogOf(box);
    dialog->GetComponent<Image>()->color = Color(0, 0, 0, 0.94f);
    auto* screen = dialog->AddComponent<RewardedVideoScreen>();
    Title(box, "video_title");
    GameObject* frame = UiKit::Panel(box, "frame", Vector2(0.5f, 0.5f), Vector2(560, 240), Vector2(0, 10));
    UiKit::Fill(frame, Color::Hex(0x10161e));
    Image* bar = UiKit::Fill(UiKit::Stretched(frame, "progress"), Color::Hex(0x3aa55a, 0.5f));
    // fill_amount takes effect on an image of type Filled, where 0 shows nothing and 1 the whole
    // bar.
    bar->type = Image::Type::Filled;
    bar->fill_method = Image::FillMethod::Horizontal;
    bar->fill_amount = 0;
    screen->img_progress = bar;
    // Added after the progress bar under the same frame, so the seconds are drawn over the bar.
    screen->txt_seconds = UiKit::Label(frame, "seconds", Vector2(0.5f, 0.5f), Vector2(520, 60), Vector2(0), 30);
    screen->btn_close = UiKit::KeyButton(box, "btn_video_close", Vector2(0.5f, 0), Vector2(240, 54), Vector2(0, 44),
                                         UiKit::kStop, "video_close", 18);
}

// Puts what was just added to the canvas, in order, in under the level select.
void UnderLevelSelect(GameObject* canvas, int first_new) {
    Transform* select = canvas->transform()->Find("GameBoot");
    if (!select) return;
    // Gathered first, because moving a child shifts the indexes this loop walks through.
    std::vector<Transform*> made;
    for (int i = first_new; i < canvas->transform()->childCount(); ++i) made.push_back(canvas->transform()->GetChild(i));
    // The index of select is read afresh for each move, since an insertion pushes it up by one.
    // With select at 6 and new children A and B at 8 and 9, A goes to 6 and select to 7, then B to
    // 7 and select to 8, giving A, B, select.
    for (Transform* t : made) t->SetSiblingIndex(select->GetSiblingIndex());
}

}  // namespace

void RunOverlays::Build(World& world) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;
    // Must be read before the first overlay is added, as it marks where the new children begin.
    const int first_new = canvas->transform()->childCount();
    BuildBoardButtons(canvas);
    TutorialPages::Build(canvas);
    // Has to run before the dialogs below are built. Called later, it would pull the shop, the
    // settings and the result screens under the level select as well.
    UnderLevelSelect(canvas, first_new);

    BuildShop(canvas);
    SettingsPanel::Build(canvas, /*in_run=*/true);
    BuildQuit(canvas);
    BuildGameOver(canvas);
    BuildSettlement(canvas);
    BuildVideo(world, canvas);

    AudioRig::ListenOnGround(world, world.Find("Main Camera"));
}

}  // namespace td
