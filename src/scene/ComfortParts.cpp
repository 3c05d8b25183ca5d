/*
 * Adds the comfort controls to a scene whose canvas is already built, finding the places for them
 * by object name and by path under the canvas. Build makes the service objects first, then the
 * speed button, the statistics page and the key list, then one UiScaleFit that measures them, and
 * last the settings rows. The size chosen in the settings is kept in ComfortPrefs and reaches the
 * screen only through ApplyUiScale, which hands it to the fit where a canvas has one. The order
 * counts: the fit collects dialogs that exist when it is added, and the two arrangements of the
 * head-up display are recorded from the places the panels have at that moment.
 */
#include "scene/ComfortParts.h"

#include "core/ComfortPrefs.h"
#include "core/RunStats.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "interaction/GameSpeed.h"
#include "interaction/Hotkeys.h"
#include "language/LiveLabel.h"
#include "language/LocalizationService.h"
#include "presentation/ComfortPalette.h"
#include "presentation/PlacementPreview.h"
#include "presentation/RoutePreview.h"
#include "language/TextFormat.h"
#include "scene/SettingsPanel.h"
#include "presentation/StatePlacement.h"
#include "screens/UiKit.h"
#include "core/DialogRect.h"
#include "screens/GameSettlement.h"
#include "language/LanguageSubscription.h"
#include "screens/PlayerManager.h"
#include "screens/RunStatsPage.h"
#include "screens/SettingPanelManager.h"
#include "screens/UiScaleFit.h"

#include <cmath>
#include <functional>
#include <initializer_list>

namespace td {

namespace {

// Without a localization service the key itself comes back, so a label shows its key and the
// callers need no check of their own.
std::string Tr(const std::string& key) {
    const LocalizationService* lang = LocalizationService::Instance.get();
    return lang ? lang->GetTextByKey(key) : key;
}

Text* Live(GameObject* parent, const char* name, Vector2 anchor, Vector2 size, Vector2 pos, int font_size,
           std::function<std::string()> make, TextAnchor align = TextAnchor::MiddleCenter) {
    Text* t = UiKit::Label(parent, name, anchor, size, pos, font_size, align);
    // The maker stays on the label after this call, so whatever it captures must be fit for later
    // use; the callers here pass a plain function or a lambda holding a Ref.
    t->gameObject()->AddComponent<LiveLabel>()->make = std::move(make);
    return t;
}

// The flow bar's own button colour, for the buttons that join it.
const Color kFlowButton = Color::Hex(0x2e3e56);

// Takes the speed from the running GameSpeed and falls back to the stored preference when there is
// no such service. The settings row passes this function to Live as the maker of its caption.
std::string SpeedCaption() {
    const GameSpeed* speed = GameSpeed::Instance.get();
    return FormatText(Tr("comfort_speed"), speed ? speed->GetSpeed() : ComfortPrefs::Speed());
}

// The speed button goes in the flow bar's free slot, or beside the bar when there is none.
void BuildSpeedButton(World& world, GameSpeed& speed) {
    // The slot is looked up by the name "speed_slot" under the PlayerManager object, so renaming
    // it there sends the button to the fallback place on the canvas.
    GameObject* slot = nullptr;
    if (PlayerManager* flow = PlayerManager::Instance.get())
        if (Transform* t = flow->transform()->Find("speed_slot")) slot = t->gameObject();
    Button* b = slot ? UiKit::KeyButton(slot, "btn_speed", Vector2(0.5f, 0.5f), slot->GetComponent<RectTransform>()->size_delta,
                                        Vector2(0), kFlowButton, "")
                     : UiKit::KeyButton(world.Find("Canvas"), "btn_speed", Vector2(1, 0), Vector2(72, 48), Vector2(-330, 40),
                                        kFlowButton, "");
    // Inside the button's rounded edge in either language ("×3", "3倍速").
    const float inner = b->GetComponent<RectTransform>()->size_delta.x - 14;
    // In a slot 56 wide the caption gets 56 - 14 = 42 units.
    Text* caption = UiKit::Label(b->gameObject(), "caption", Vector2(0.5f, 0.5f), Vector2(inner, 40), Vector2(0), 22);
    caption->font_style = FontStyle::Bold;
    caption->color = UiKit::kText;
    auto* shade = caption->gameObject()->AddComponent<Shadow>();
    shade->effect_color = Color(0, 0, 0, 0.45f);
    shade->effect_distance = Vector2(1, -1.5f);
    // Best fit picks a size between kSmallestText and 22, so a longer caption gets smaller letters
    // instead of crossing the button's edge.
    caption->resize_text_for_best_fit = true;
    caption->resize_text_min_size = UiKit::kSmallestText;
    caption->resize_text_max_size = 22;
    caption->horizontal_overflow = HorizontalWrapMode::Overflow;  // one line: it shrinks instead
    caption->raycast_target = false;
    // GameSpeed is given the label here and no text is set on it, so this assignment is what ties
    // the caption to the speed.
    speed.txt_speed = caption;
    // The service is looked up at the click, not captured, so a click when there is no GameSpeed
    // does nothing.
    b->onClick.AddListener([] {
        if (GameSpeed* s = GameSpeed::Instance.get()) s->Cycle();
    });
}

// The list of keys: one row per binding, a key cap and what it does.
GameObject* BuildHelp(GameObject* canvas) {
    // The keys the game runs, and the view's zoom, which the camera takes itself.
    struct Row {
        // The caption is shown as it stands, while the label is a text key that KeyLabel
        // translates.
        std::string caption, label;
    };
    std::vector<Row> rows;
    for (const Hotkeys::Binding& b : Hotkeys::Bindings()) rows.push_back({b.key_caption, b.label});
    rows.push_back({"+ / -", "hotkey_zoom"});
    // The fixed 130 holds the title and the close button, and each row adds 38. The last row ends
    // 59 + 38n below the top and the close button starts at 65 + 38n, so 6 units stay between them
    // for any number of rows n.
    const float rowH = 38, height = 130 + rowH * static_cast<float>(rows.size());
    GameObject* box = UiKit::Dialog(canvas, "HotkeyHelp", Vector2(520, height));
    // The box sits in a layer of its own, and the layer is what gets shown and hidden. It is also
    // what the caller stores as the help overlay, so the box must not be returned in its place.
    GameObject* dialog = box->transform()->parent()->gameObject();
    Text* title = UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(480, 44), Vector2(0, -34), 28, "hotkey_title");
    title->font_style = FontStyle::Bold;
    float y = -80;
    for (const Row& b : rows) {
        GameObject* row = UiKit::Panel(box, b.label, Vector2(0.5f, 1), Vector2(440, rowH - 4), Vector2(0, y));
        GameObject* cap = UiKit::Panel(row, "key", Vector2(0, 0.5f), Vector2(110, rowH - 8), Vector2(55, 0));
        UiKit::Fill(cap, Color(1, 1, 1, 0.14f));
        UiKit::Label(cap, "caption", Vector2(0.5f, 0.5f), Vector2(106, rowH - 8), Vector2(0), 18, TextAnchor::MiddleCenter,
                     b.caption)
            ->font_style = FontStyle::Bold;
        // Positions give the centre: the text starts at 130, which is 20 past the 110 wide key
        // cap, and half its width of 310 is the 155 added here.
        UiKit::KeyLabel(row, "what", Vector2(0, 0.5f), Vector2(310, rowH - 6), Vector2(130 + 155, 0), 19, b.label,
                        TextAnchor::MiddleLeft);
        y -= rowH;
    }
    Button* close = UiKit::KeyButton(box, "btn_help_close", Vector2(0.5f, 0), Vector2(160, 50), Vector2(0, 40), UiKit::kGo,
                                     "ui_close", 20);
    close->onClick.AddListener([dialog] { SetDialogShown(dialog, false); });
    return dialog;
}

// The settlement's second page and the button on the first page that opens it.
void BuildStatsPage(GameObject* canvas) {
    constexpr float kRowH = 26;
    GameObject* box = UiKit::Dialog(canvas, "RunStatsPage", Vector2(760, 560));
    // The page component goes on the layer around the box, not on the box itself.
    auto* page = box->transform()->parent()->gameObject()->AddComponent<RunStatsPage>();
    Text* title = UiKit::KeyLabel(box, "title", Vector2(0.5f, 1), Vector2(600, 44), Vector2(0, -32), 28, "stats_title");
    title->font_style = FontStyle::Bold;
    // Columns: name, kills, damage, coins, then the bar of damage.
    const float xs[] = {-300, -160, -70, 30};
    const char* heads[] = {"stats_family", "stats_kills", "stats_damage", "stats_coins"};
    GameObject* head = UiKit::Panel(box, "head", Vector2(0.5f, 1), Vector2(720, kRowH), Vector2(0, -76));
    // The name column is 130 wide and left-aligned, so its centre is moved by 45 to -255 and it
    // starts at -320. The three number columns are 90 wide and right-aligned, ending at -115, -25
    // and 75. The rows below repeat these offsets and must change together with them.
    for (int c = 0; c < 4; ++c)
        UiKit::KeyLabel(head, heads[c], Vector2(0.5f, 0.5f), Vector2(c == 0 ? 130 : 90, kRowH), Vector2(xs[c] + (c == 0 ? 45 : 0), 0),
                        16, heads[c], c == 0 ? TextAnchor::MiddleLeft : TextAnchor::MiddleRight)
            ->color = Color(0.75f, 0.8f, 0.88f, 1);
    // This has to be set before the loop, which reads it as the width of each lane. At 250 wide
    // and centred on 230 a lane runs from 105 to 355, inside the row's right edge at 360.
    page->bar_width = 250;
    for (int i = 0; i < RunStats::kFamilies; ++i) {
        RunStatsPage::Row row;
        // The heading's centre is at -76 and the rows follow 26 apart from -104, so row 3 is at
        // -104 - 78 = -182. A row is 2 units lower than the step, which leaves a thin gap.
        GameObject* obj = UiKit::Panel(box, "row" + std::to_string(i), Vector2(0.5f, 1), Vector2(720, kRowH - 2),
                                       Vector2(0, -104 - kRowH * static_cast<float>(i)));
        if (i % 2 == 0) UiKit::Fill(obj, Color(1, 1, 1, 0.04f));
        row.obj = obj;
        row.name = UiKit::Label(obj, "name", Vector2(0.5f, 0.5f), Vector2(130, kRowH), Vector2(xs[0] + 45, 0), 17, TextAnchor::MiddleLeft);
        row.kills = UiKit::Label(obj, "kills", Vector2(0.5f, 0.5f), Vector2(90, kRowH), Vector2(xs[1], 0), 17, TextAnchor::MiddleRight);
        row.damage = UiKit::Label(obj, "damage", Vector2(0.5f, 0.5f), Vector2(90, kRowH), Vector2(xs[2], 0), 17, TextAnchor::MiddleRight);
        row.coins = UiKit::Label(obj, "coins", Vector2(0.5f, 0.5f), Vector2(90, kRowH), Vector2(xs[3], 0), 17, TextAnchor::MiddleRight);
        GameObject* lane = UiKit::Panel(obj, "lane", Vector2(0.5f, 0.5f), Vector2(page->bar_width, 14), Vector2(230, 0));
        // The bar starts 2 wide with its centre at 1, which puts its left end on the lane's left
        // end. A wider bar keeps that end in place only if its x becomes half the new width.
        GameObject* bar = UiKit::Panel(lane, "bar", Vector2(0, 0.5f), Vector2(2, 14), Vector2(1, 0));
        row.bar = UiKit::Fill(bar, Color::Hex(0x4aa8ff));
        // Rows are pushed from the top down, so an index in page->rows is also the row's place on
        // the page.
        page->rows.push_back(row);
    }
    // The summary lines start under the last row, so they move down by themselves when kFamilies
    // grows; 10 families would give -104 - 260 - 10 = -374.
    const float below = -104 - kRowH * RunStats::kFamilies - 10;
    page->txt_longest = UiKit::Label(box, "longest", Vector2(0.5f, 1), Vector2(700, 26), Vector2(0, below), 18);
    page->txt_hearts = UiKit::Label(box, "hearts", Vector2(0.5f, 1), Vector2(700, 26), Vector2(0, below - 28), 18);
    page->btn_back = UiKit::KeyButton(box, "btn_stats_back", Vector2(0.5f, 0), Vector2(170, 50), Vector2(0, 34), UiKit::kPlain,
                                      "stats_back", 20);

    if (GameSettlement* settle = GameSettlement::Instance.get())
        if (Transform* first = settle->transform()->Find("box")) {
            // This button is added only if the settlement screen exists already and has a child
            // named "box"; otherwise the page is built without a way in from there.
            Button* open = UiKit::KeyButton(first->gameObject(), "btn_settle_stats", Vector2(0, 1), Vector2(150, 44),
                                            Vector2(95, -34), UiKit::kPlain, "stats_open", 18);
            open->onClick.AddListener([] {
                if (RunStatsPage* p = RunStatsPage::Instance.get()) p->Show();
            });
        }
}

// The "-  100 %  +" control of the interface size; where the window cannot take the chosen
// size, it also says the size in effect ("150 % (103 % fits)").
std::string UiScaleCaption(const Ref<UiScaleFit>& fit) {
    const int chosen = ComfortPrefs::UiScalePercent();
    // The fit's factor is rounded to whole percent before the comparison, so 1.034 becomes 103.
    // Without a fit the chosen value stands for both and the short caption results.
    const int in_effect = fit ? static_cast<int>(std::lround(fit->effective() * 100)) : chosen;
    // With 150 chosen and 103 in effect the caption carries both numbers; with 100 chosen and 100
    // in effect it carries one.
    if (in_effect >= chosen) return FormatText(Tr("ui_scale_value"), chosen);
    return FormatText(Tr("ui_scale_fitted"), chosen, in_effect);
}

void BuildUiScaleControl(GameObject* row, Ref<UiScaleFit> fit) {
    // Both buttons share this step. It reads the preference anew at each click, so clicks add up,
    // and it applies the result to the world current at that time instead of holding on to the one
    // the row was built in.
    auto step = [](int by) {
        ComfortPrefs::SetUiScalePercent(ComfortPrefs::UiScalePercent() + by);
        ComfortParts::ApplyUiScale(World::Current());
    };
    Button* less = UiKit::KeyButton(row, "btn_ui_smaller", Vector2(1, 0.5f), Vector2(44, 40), Vector2(-214, 0), UiKit::kPlain, "");
    UiKit::Label(less->gameObject(), "caption", Vector2(0.5f, 0.5f), Vector2(40, 40), Vector2(0), 24, TextAnchor::MiddleCenter, "−")
        ->raycast_target = false;
    less->onClick.AddListener([step] { step(-ComfortPrefs::kUiScaleStep); });
    // Measured from the row's right edge, the minus button covers -236 to -192, this value -189 to
    // -59 and the plus button -56 to -12, so 3 units separate them. Widening one means moving its
    // neighbours.
    Text* value = Live(row, "value", Vector2(1, 0.5f), Vector2(130, 44), Vector2(-124, 0), 20, [fit] { return UiScaleCaption(fit); });
    value->resize_text_for_best_fit = true;
    value->resize_text_max_size = 20;
    value->resize_text_min_size = UiKit::kSmallestText;
    Button* more = UiKit::KeyButton(row, "btn_ui_larger", Vector2(1, 0.5f), Vector2(44, 40), Vector2(-34, 0), UiKit::kPlain, "");
    UiKit::Label(more->gameObject(), "caption", Vector2(0.5f, 0.5f), Vector2(40, 40), Vector2(0), 24, TextAnchor::MiddleCenter, "+")
        ->raycast_target = false;
    more->onClick.AddListener([step] { step(ComfortPrefs::kUiScaleStep); });
}

// Null means either that nothing lies at the path or that the object there has no RectTransform.
// The callers have to test for it.
RectTransform* RectAt(GameObject* canvas, const char* path) {
    Transform* t = canvas->transform()->Find(path);
    return t ? t->gameObject()->GetComponent<RectTransform>() : nullptr;
}

// What must stay clear and on screen at the interface size in effect: the groups, each at the
// place it slides to when shown; inside the window: the boxes of the dialogs and the pop-ups.
UiScaleFit* AddFit(GameObject* canvas, std::initializer_list<const char*> apart, std::initializer_list<const char*> inside) {
    // Paths that lead nowhere are skipped without a message, so a renamed panel simply stops being
    // measured. The lists must follow the names given where the panels are built.
    auto* fit = canvas->AddComponent<UiScaleFit>();
    for (const char* path : apart)
        if (RectTransform* rt = RectAt(canvas, path)) {
            UiScaleFit::Group g{rt, {}, std::nullopt};
            // A group on a sliding panel (or the panel itself) is measured where it slides to.
            for (Transform* t = rt->transform(); t && t != canvas->transform(); t = t->parent())
                if (const StatePlacement* slide = t->gameObject()->GetComponent<StatePlacement>())
                    if (auto it = slide->positions.find("Show"); it != slide->positions.end()) {
                        // The walk goes on up to the canvas after a match, so with sliding panels
                        // inside each other the outermost one that has a "Show" position wins. A
                        // tab button on the backpack panel thus refers to the panel's rect and not
                        // to its own, which is what the arrangements compare with later.
                        g.slides = t->gameObject()->GetComponent<RectTransform>();
                        g.shown_at = it->second;
                    }
            fit->apart.push_back(g);
        }
    // Unlike the groups, these are stored as bare rects with no sliding position.
    for (const char* path : inside)
        if (RectTransform* rt = RectAt(canvas, path)) fit->inside.push_back(rt);
    // Every dialog: a full-screen layer with its "box".
    for (Transform* layer : canvas->transform()->children())
        if (Transform* box = layer->Find("box"))
            if (RectTransform* rt = box->gameObject()->GetComponent<RectTransform>()) fit->inside.push_back(rt);
    return fit;
}

struct Place {
    Vector2 anchor, size, pos;
};
// Only anchor_min is read, so a Place describes a rect truly only when both its anchors are the
// same point; a stretched rect would lose its other anchor.
Place PlaceOf(const RectTransform* rt) { return {rt->anchor_min, rt->size_delta, rt->anchored_position}; }

// The head-up display's two arrangements. Wide, as built: the clock in the top middle, the
// actions halfway down the left edge, the draws in a column on the right. Compact, for a window
// that cannot take the wide one at the chosen size: the clock under the status panel and the
// actions under it, the draws two by two under the next round's panel with the shop button
// beneath, the card bar moved right, clear of the actions column that now reaches lower, and
// the merge panel under the next round's panel.
void AddHudLayouts(GameObject* canvas, UiScaleFit& fit) {
    RectTransform* status = RectAt(canvas, "hud/status");
    RectTransform* clock = RectAt(canvas, "hud/clock");
    RectTransform* actions = RectAt(canvas, "actions");
    RectTransform* draws = RectAt(canvas, "shop_draws");
    RectTransform* shop = RectAt(canvas, "btn_shop_open");
    RectTransform* next = RectAt(canvas, "NextDayView");
    RectTransform* bag = RectAt(canvas, "BackpackPanelManager");
    StatePlacement* slide = bag ? bag->GetComponent<StatePlacement>() : nullptr;
    // It is all or nothing: if one of these is missing, no layouts are set on the fit. The test
    // for "Show" also protects the lookups by [] further down, which on a map would quietly insert
    // an empty entry.
    if (!status || !clock || !actions || !draws || !shop || !next || !bag || !slide || !slide->positions.count("Show")) return;
    struct Moved {
        // Refs, because the arrangements are applied long after this function returned and a rect
        // may be gone by then.
        Ref<RectTransform> rt;
        Place wide, compact;
    };
    constexpr float kEdge = UiKit::kEdge, kGap = 8;
    // The wide place is whatever the rect has right now, so this must run before anything is
    // rearranged. The compact place keeps the size and changes only anchor and position.
    auto std_place = [](RectTransform* rt, Vector2 anchor, Vector2 pos) { return Moved{rt, PlaceOf(rt), {anchor, rt->size_delta, pos}}; };
    std::vector<Moved> moved;
    // The tops are counted downwards from the canvas's upper edge and negated when used as
    // positions. With a status panel 92 high and a clock 72 high, the clock starts at kEdge + 100
    // and the actions at kEdge + 180.
    const float clock_top = kEdge + status->size_delta.y + kGap;
    moved.push_back(std_place(clock, Vector2(0, 1), Vector2(kEdge + clock->size_delta.x / 2, -clock_top - clock->size_delta.y / 2)));
    const float actions_top = clock_top + clock->size_delta.y + kGap;
    moved.push_back(std_place(actions, Vector2(0, 1), Vector2(kEdge + actions->size_delta.x / 2, -actions_top - actions->size_delta.y / 2)));
    // Two by two: the buttons keep their size.
    std::vector<RectTransform*> buttons;
    for (Transform* b : draws->transform()->children())
        if (auto* rt = b->gameObject()->GetComponent<RectTransform>()) buttons.push_back(rt);
    // Leaving here is harmless to the screen: so far places were only noted down, and no rect has
    // been moved.
    if (buttons.empty()) return;
    // The first button's size stands for all of them, in the grid's size and in the steps between
    // its cells.
    const Vector2 button = buttons.front()->size_delta;
    const Vector2 grid(2 * button.x + kGap, 2 * button.y + kGap);
    // Turns the centre of the next round's panel into the distance of its lower edge from the top,
    // plus the gap. With the centre at -157 and a height of 150 that is 232 + 8 = 240.
    const float draws_top = -(next->anchored_position.y - next->size_delta.y / 2) + kGap;
    // The draws change their size too, from a column to the grid, so the shared helper, which
    // keeps the size, does not fit here.
    moved.push_back({draws, PlaceOf(draws), {Vector2(1, 1), grid, Vector2(-kEdge - grid.x / 2, -draws_top - grid.y / 2)}});
    for (size_t i = 0; i < buttons.size(); ++i) {
        // Even indices go left and odd ones right, and the whole-number division gives the row:
        // button 3 lands right in row 1. For a button 100 wide the centres are at -54 and 54,
        // which leaves the gap of 8 between them.
        const float col = i % 2 ? 1.0f : -1.0f, row = static_cast<float>(i / 2);
        moved.push_back(std_place(buttons[i], Vector2(0.5f, 1),
                                  Vector2(col * (button.x + kGap) / 2, -button.y / 2 - row * (button.y + kGap))));
    }
    moved.push_back(std_place(shop, Vector2(1, 1),
                              Vector2(-kEdge - shop->size_delta.x / 2, -draws_top - grid.y - kGap - shop->size_delta.y / 2)));
    // The settle button of the endless level drops in right of the status panel instead of
    // under the clock.
    if (RectTransform* holder = RectAt(canvas, "settle_holder"))
        moved.push_back(std_place(holder, Vector2(0, 1),
                                  Vector2(kEdge + status->size_delta.x + kGap + holder->size_delta.x / 2, holder->anchored_position.y)));

    // Sliding panels: where they show and hide in each arrangement. The card bar's left end
    // clears the actions column and the draw-help button on its edge; the merge panel, which
    // covers the draws, hangs under the next round's panel as the draws do.
    struct Slid {
        Ref<RectTransform> rt;
        Ref<StatePlacement> slide;
        Place wide, compact;  // pos: where it shows; size: unused
        Vector2 wide_hide, compact_hide;
    };
    std::vector<Slid> slid;
    {
        // In the compact arrangement the shown and the hidden place get the same new x and keep
        // their own y, so the bar slides straight up and down there.
        const Vector2 show = slide->positions["Show"];
        const float x = kEdge + actions->size_delta.x + 24 + bag->size_delta.x / 2;
        slid.push_back({bag, slide, {bag->anchor_min, bag->size_delta, show}, {bag->anchor_min, bag->size_delta, Vector2(x, show.y)},
                        slide->default_position, Vector2(x, slide->default_position.y)});
    }
    if (RectTransform* merge = RectAt(canvas, "CardComposeManager"))
        if (StatePlacement* ms = merge->GetComponent<StatePlacement>(); ms && ms->positions.count("Show")) {
            // The other way round from the card bar: the shown and hidden places share a new y and
            // keep their own x, so this panel slides sideways.
            const Vector2 show = ms->positions["Show"];
            const float y = -draws_top - merge->size_delta.y / 2;
            slid.push_back({merge, ms, {merge->anchor_min, merge->size_delta, show}, {Vector2(1, 1), merge->size_delta, Vector2(show.x, y)},
                            ms->default_position, Vector2(ms->default_position.x, y)});
        }

    // Everything is captured by value, since the fit keeps these functions after the local lists
    // are gone. Capturing by reference would leave them dangling.
    auto arrange = [moved, slid, fit = Ref<UiScaleFit>(&fit)](bool compact) {
        for (const Moved& m : moved) {
            if (!m.rt) continue;
            const Place& p = compact ? m.compact : m.wide;
            m.rt->SetAnchor(p.anchor, p.size, p.pos);
        }
        for (const Slid& s : slid) {
            if (!s.rt || !s.slide) continue;
            const Place& p = compact ? s.compact : s.wide;
            const Vector2 hide = compact ? s.compact_hide : s.wide_hide;
            const Vector2 at = s.rt->anchored_position;
            // Whether a panel is out is judged by which of its two places is nearer. At y 60 with
            // "Show" at 100 and hidden at -100 the distances are 40 and 160, so it counts as
            // shown; a tie counts as hidden. This must be read before the two places are
            // overwritten below.
            const bool shown = glm::length(at - s.slide->positions["Show"]) < glm::length(at - s.slide->default_position);
            s.slide->positions["Show"] = p.pos;
            s.slide->default_position = hide;
            s.rt->anchor_min = s.rt->anchor_max = p.anchor;
            // Where it rests now, in the new arrangement (a slide under way just finishes there).
            s.rt->anchored_position = shown ? p.pos : hide;
            // The fit measures sliding groups at the place they show. Each group on this panel,
            // its tab buttons included, must learn the new place, or it would be measured in the
            // arrangement just left.
            if (fit)
                for (UiScaleFit::Group& g : fit->apart)
                    if (g.slides.get() == s.rt.get()) g.shown_at = p.pos;
        }
    };
    // The wide arrangement is first and the compact one second. Storing them moves nothing yet.
    fit.layouts = {[arrange] { arrange(false); }, [arrange] { arrange(true); }};
}

// The title scene passes false for in_run and gets no speed row. Each row is built only if AddRow
// returns one, so a missing row does not stop those after it.
void BuildSettingsRows(SettingPanelManager* panel, bool in_run, Ref<UiScaleFit> fit) {
    if (!panel) return;
    if (in_run)
        if (GameObject* row = SettingsPanel::AddRow(panel, "speed", "setting_speed")) {
            Button* b = UiKit::KeyButton(row, "btn_setting_speed", Vector2(1, 0.5f), Vector2(120, 40), Vector2(-72, 0),
                                         UiKit::kPlain, "");
            Live(b->gameObject(), "caption", Vector2(0.5f, 0.5f), Vector2(116, 40), Vector2(0), 20, SpeedCaption)->raycast_target =
                false;
            b->onClick.AddListener([] {
                if (GameSpeed* s = GameSpeed::Instance.get()) s->Cycle();
            });
        }
    if (GameObject* row = SettingsPanel::AddRow(panel, "ui_scale", "setting_ui_scale")) BuildUiScaleControl(row, fit);
    if (GameObject* row = SettingsPanel::AddRow(panel, "palette", "setting_palette")) {
        Toggle* t = SettingsPanel::AddToggle(row, "tog_palette");
        // The stored choice is put into the toggle before the listener is added and without a
        // notification, so building the row does not write the setting back.
        t->SetIsOnWithoutNotify(ComfortPalette::Current() == HighlightScheme::ColourBlind);
        t->onValueChanged.AddListener([](bool on) {
            ComfortPalette::Set(on ? HighlightScheme::ColourBlind : HighlightScheme::Standard);
        });
    }
    if (GameObject* row = SettingsPanel::AddRow(panel, "health_bars", "setting_health_bars")) {
        Toggle* t = SettingsPanel::AddToggle(row, "tog_health_bars");
        t->SetIsOnWithoutNotify(ComfortPrefs::HealthBars());
        t->onValueChanged.AddListener([](bool on) { ComfortPrefs::SetHealthBars(on); });
    }
}

}  // namespace

void ComfortParts::ApplyUiScale(World& world) {
    const float scale = static_cast<float>(ComfortPrefs::UiScalePercent()) / 100.0f;
    for (CanvasScaler* s : world.FindObjectsOfType<CanvasScaler>(true)) {
        // A canvas with a fit gets only the wish, and the fit settles the size in effect, which
        // may be smaller. Writing user_scale here as well would go past that limit. Other canvases
        // take the factor directly, 150 percent being 1.5.
        if (auto* fit = s->GetComponent<UiScaleFit>())
            fit->SetChosen(scale);
        else
            s->user_scale = scale;
    }
}

void ComfortParts::Build(World& world) {
    world.CreateObject("RunStats")->AddComponent<RunStats>();
    GameSpeed* speed = world.CreateObject("GameSpeed")->AddComponent<GameSpeed>();
    Hotkeys* keys = world.CreateObject("Hotkeys")->AddComponent<Hotkeys>();

    // The previews stand on the board, where cell (x, y) is local (x, 0, y).
    if (GameObject* board = world.Find("Board")) {
        world.CreateObject("RoutePreview", board->transform())->AddComponent<RoutePreview>();
        world.CreateObject("PlacementPreview", board->transform())->AddComponent<PlacementPreview>();
    }

    GameObject* canvas = world.Find("Canvas");
    // Without a canvas the services and the previews still exist, but the key list is never built
    // and help_overlay stays unset.
    if (!canvas) return;
    BuildSpeedButton(world, *speed);
    BuildStatsPage(canvas);
    keys->help_overlay = BuildHelp(canvas);
    // The list of keys for those who look for it with the mouse: a "?" beside the flow bar.
    if (PlayerManager* flow = PlayerManager::Instance.get()) {
        // Hung on the bar's left edge with its centre at -28, the 40 wide button ends 8 units
        // before the bar. It is a child of the bar, so it moves along with it.
        Button* help = UiKit::KeyButton(flow->gameObject(), "btn_help", Vector2(0, 0.5f), Vector2(40, 40), Vector2(-28, 0),
                                        kFlowButton, "comfort_help_button", 22);
        // The click runs the same Help action as the key, so both ways of opening the list share
        // one path.
        help->onClick.AddListener([] {
            if (Hotkeys* k = Hotkeys::Instance.get()) k->Run(Hotkeys::Action::Help);
        });
    }
    if (PlayerManager* flow = PlayerManager::Instance.get())
        if (flow->btn_stop) flow->btn_stop->onClick.AddListener([] {
                // Added beside any other listener of this button, so that Hotkeys hears of each
                // press on it.
                if (Hotkeys* k = Hotkeys::Instance.get()) k->NotePlayerPause();
            });
    // This has to come after the dialogs and the help button: it looks up "PlayerManager/btn_help"
    // by path and takes the dialogs from the canvas's children as they are now.
    UiScaleFit* fit = AddFit(canvas,
                             {"hud/status", "hud/clock", "PlayerManager", "PlayerManager/btn_help", "NextDayView", "actions",
                              "actions/btn_draw_help", "shop_draws", "btn_shop_open", "BackpackPanelManager",
                              "BackpackPanelManager/btn_tab1", "BackpackPanelManager/btn_tab_other"},
                             {"GameBoot/title", "GameBoot/b1", "GameBoot/b5", "GameBoot/b6", "GameBoot/b10", "DayNumber",
                              "BossNear", "RandomHelper"});
    AddHudLayouts(canvas, *fit);
    BuildSettingsRows(SettingPanelManager::Instance.get(), true, fit);
    // Last, so that the fit already has its groups and both arrangements when the chosen size
    // arrives.
    ApplyUiScale(world);
}

void ComfortParts::BuildMenu(World& world) {
    // Stays null when the title scene has no canvas; the size caption then shows just the chosen
    // percentage. No arrangements are added here, as they belong to the head-up display.
    UiScaleFit* fit = nullptr;
    if (GameObject* canvas = world.Find("Canvas")) fit = AddFit(canvas, {"MainUIManager/title", "MainUIManager/buttons"}, {});
    BuildSettingsRows(SettingPanelManager::Instance.get(), false, fit);
    ApplyUiScale(world);
}

}  // namespace td
