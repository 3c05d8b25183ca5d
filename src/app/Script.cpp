/*
 * Reads a text script and carries it out line by line as a player would, mostly through taps and
 * button presses. Parse turns the text into Lines and checks each against the kVerbs table; Run
 * then has Do look up the verb again and call its function with a Doing, which carries the
 * arguments, the hand, the frame step and the places for results. Time passes only through the
 * step function given to ScriptRun. Checks that depend on the running game, such as whether a
 * button is on screen, wait until the line is played. ScriptReport writes the final counts, cards
 * and board as JSON members.
 */
#include "app/Script.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Camera.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "interaction/CardBase.h"
#include "runner/LevelRunner.h"
#include "runner/PlayerHand.h"
#include "presentation/CameraZoom.h"
#include "screens/ShowCardManager.h"
#include "screens/UpgradeMessageBox.h"
#include "waves/TimeManager.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace td {

// One command of the script. number counts lines of the file from 1, and text is the command
// joined again with single spaces and without its comment, for messages.
struct ScriptRun::Line {
    int number = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string text;
};

namespace {

// The whole word must be a number, so "2.5s" is refused.
bool Number(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool Whole(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Tries each value from 9 to 109 and compares names. A kind whose value lies outside that range is
// not found, so the bounds must follow the enum when it grows.
std::optional<NodeDef> Kind(const std::string& name) {
    for (int v = 9; v <= 109; ++v)
        if (NodeDefName(static_cast<NodeDef>(v)) == name) return static_cast<NodeDef>(v);
    return std::nullopt;
}

// The slider of that name a tap at its centre would reach, as a player's finger would.
Slider* SliderOnScreen(const std::string& name) {
    for (Slider* s : World::Current().FindObjectsOfType<Slider>()) {
        if (s->gameObject()->name != name || !s->interactable || !s->isActiveAndEnabled()) continue;
        const RectTransform* rect = s->GetComponent<RectTransform>();
        if (!rect) continue;
        const Rect r = rect->GetScreenRect();
        // The tap may hit a child of the slider, such as its handle, so the loop below climbs the
        // parents until it meets the slider itself. If something else covers the centre, the climb
        // misses it and the slider does not count as reachable.
        const RaycastResult hit = EventSystem::RaycastUI(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        for (const Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t; t = t->parent())
            if (t == s->transform()) return s;
    }
    return nullptr;
}

// Relies on the hammers having neighbouring values in the enum.
bool IsHammer(NodeDef d) { return ToInt(d) >= ToInt(NodeDef::Hammer1) && ToInt(d) <= ToInt(NodeDef::Hammer3); }

// Does no range check: x and y must have passed CellArgs, which keeps them within 0 to 18.
AStarNode& Cell(int x, int y) { return GameState::Instance->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

// Every card and free hammer use held.
int CardsHeld() {
    // Adds up the counts of all kinds, so DoDraw can tell from the sum alone whether a draw
    // granted something.
    int n = 0;
    for (auto [kind, count] : GameState::Instance->cards) n += count;
    return n;
}

std::string Clock() {
    TimeManager* clock = TimeManager::Instance.get();
    if (!clock) return "";
    char buf[32];
    // hour_cooling is scaled by 30 to give minutes, so 1.5 shows as 45.
    std::snprintf(buf, sizeof buf, "day %d %02d:%02d", clock->GetDay(), clock->GetHour(),
                  static_cast<int>(clock->hour_cooling * 30));
    return buf;
}

const char* DrawButton(const std::string& which) {
    if (which.empty()) return "btn_draw";
    if (which == "coin") return "btn_draw_coin";
    if (which == "coin1") return "btn_draw_coin1";
    if (which == "gem") return "btn_draw_gem";
    if (which == "gem1") return "btn_draw_gem1";
    // DrawArgs uses the null to refuse the line while the script is read, so DoDraw always gets a
    // real name.
    return nullptr;
}

// Needs at least two arguments; Parse checks their number before it calls any check.
bool CellArgs(const std::vector<std::string>& args, int& x, int& y) {
    return Whole(args[0], x) && Whole(args[1], y) && x >= 0 && y >= 0 && x <= 18 && y <= 18;
}

// What a tap that placed nothing did, told by the mode it was made in.
std::string TapOutcome(ClickFloorBehavior mode, int x, int y) {
    // Looks at the board after the tap, while mode is the one from before it, because the tap
    // itself may have changed the mode.
    GameState& gs = *GameState::Instance;
    const ChrP1* tower = Cell(x, y).script.get();
    const std::string kind = tower ? NodeDefName(tower->detail_def) : "";
    switch (mode) {
        case ClickFloorBehavior::DelItem: return tower && tower->is_death ? "removed " + kind : "nothing removed";
        case ClickFloorBehavior::UpdateItem:
            return tower && tower->update_core_current != UpdateCore::None ? "core on " + kind : "no core fitted";
        case ClickFloorBehavior::AddMaterial:
            // If the tap ended the AddMaterial mode, no merge is waiting for material any more.
            if (gs.click_floor_bhv != ClickFloorBehavior::AddMaterial) return "the merge is abandoned";
            return UpgradeMessageBox::Instance && UpgradeMessageBox::Instance->IsShown() ? "material, the merge asks to confirm"
                                                                                         : "material";
        default: return gs.select_tower ? "selected " + kind : "nothing selected";
    }
}

using Args = std::vector<std::string>;

// One line being carried out: what the verb may use and what it reports back.
struct Doing {
    // Mostly references to what Do and ScriptRun own, so a Doing must not outlive the call to Do
    // that made it.
    const Args& a;
    PlayerHand& hand;
    const std::function<void()>& step;
    ScriptStats& stats;
    std::optional<Vector2>& hovered;
    std::string& said;
    std::string& error;

    // Returns false so that a verb can set the error and leave in one statement.
    bool Fail(std::string why) {
        error = std::move(why);
        return false;
    }
    void Frames(float seconds) {
        // Rounds to the nearest whole frame: at 1/60 s a wait of 2.5 gives 150 steps, and less
        // than half a frame gives none.
        const int frames = static_cast<int>(seconds / LevelRunner::kFrame + 0.5f);
        for (int i = 0; i < frames; ++i) step();
    }
};

// The checks from here on run while the script is read and throw their numbers away. The Do
// functions parse the same arguments again and ignore the result, which holds only because the
// check has passed; a change to one must be made in the other.
bool AnyArgs(const Args&) { return true; }
bool CellArg(const Args& a) {
    int x = 0, y = 0;
    return CellArgs(a, x, y);
}
bool Seconds(const Args& a) {
    float f = 0;
    return Number(a[0], f) && f >= 0;
}
bool TwoNumbers(const Args& a) {
    float f = 0;
    return Number(a[0], f) && Number(a[1], f);
}
// Checks the value only. Whether a slider of that name exists shows when the line is played.
bool SliderArgs(const Args& a) {
    float f = 0;
    return Number(a[1], f);
}
bool DrawArgs(const Args& a) { return DrawButton(a.empty() ? "" : a[0]) != nullptr; }
// Hammers are refused here and accepted only by HammerArg, although both verbs run DoCard.
bool CardArg(const Args& a) { return a[0] == "drawn" || (Kind(a[0]) && !IsHammer(*Kind(a[0]))); }
bool HammerArg(const Args& a) { return Kind(a[0]) && IsHammer(*Kind(a[0])); }
bool WaitLevelArgs(const Args& a) {
    int x = 0, y = 0, n = 0;
    float f = 0;
    // The size test must come before a[3] is read, as the time limit is optional.
    return CellArgs(a, x, y) && Whole(a[2], n) && (a.size() < 4 || (Number(a[3], f) && f > 0));
}

bool DoWait(Doing& d) {
    float f = 0;
    Number(d.a[0], f);
    d.Frames(f);
    return true;
}

bool DoDraw(Doing& d) {
    const int before = CardsHeld();
    if (!d.hand.PressButton(DrawButton(d.a.empty() ? "" : d.a[0]), d.error)) return false;
    ShowCardManager* reveal = ShowCardManager::Instance.get();
    // A press can succeed without a draw, so the cards held are compared before and after. Only
    // when the sum has grown is the last shown card reported as granted.
    d.said = CardsHeld() > before && reveal ? "granted " + NodeDefName(reveal->LastShown()) : "nothing (cool-down or price)";
    return true;
}

bool DoCard(Doing& d) {
    NodeDef kind = NodeDef::Empty;
    // Which card "drawn" means is known only now, so a script that uses it before any draw passes
    // Parse and fails here.
    if (d.a[0] == "drawn") {
        ShowCardManager* reveal = ShowCardManager::Instance.get();
        if (!reveal || reveal->LastShown() == NodeDef::Empty) return d.Fail("no card has been drawn yet");
        kind = reveal->LastShown();
        d.said = NodeDefName(kind);
    } else {
        // The check of the verb has already found this kind, so the optional holds a value.
        kind = *Kind(d.a[0]);
    }
    return d.hand.SelectCard(kind, d.error);
}

bool DoTap(Doing& d) {
    int x = 0, y = 0;
    CellArgs(d.a, x, y);
    GameState& gs = *GameState::Instance;
    // Mode, selected card and cell content are read before the tap, since the tap may change all
    // three.
    const ClickFloorBehavior mode = gs.click_floor_bhv;
    const CardBase* card = gs.select_card ? gs.select_card->GetComponent<CardBase>() : nullptr;
    const NodeDef kind = card ? card->tower_def : NodeDef::Empty;
    const GameObject* before = Cell(x, y).obj.get();
    if (!d.hand.TapCell(x, y, d.error)) return false;
    if (mode == ClickFloorBehavior::AddItem && card) {
        // Counts as placed only if the cell holds a different object than before and has the value
        // of the card. A tower that already stood there, even of the same kind, makes the tap a
        // refusal.
        const bool built = Cell(x, y).obj && Cell(x, y).obj.get() != before && Cell(x, y).value == kind;
        (built ? d.stats.placed : d.stats.refused) += 1;
        d.said = (built ? "placed " : "refused ") + NodeDefName(kind);
    } else {
        d.said = TapOutcome(mode, x, y);
    }
    return true;
}

bool DoHover(Doing& d) {
    int x = 0, y = 0;
    CellArgs(d.a, x, y);
    std::optional<Vector2> at = PlayerHand::CellPoint(x, y);
    if (!at) return d.Fail("the cell is not in view");
    Input::SetMousePosition(*at);
    // Kept in ScriptRun rather than in this line's data, so the point outlasts the command.
    d.hovered = *at;
    // One frame lets the game react to the new pointer position before the next line.
    d.step();
    return true;
}

bool DoDrag(Doing& d) {
    float f = 0, g = 0;
    Number(d.a[0], f), Number(d.a[1], g);
    // The drag starts from cell (9, 9), the middle of the 0 to 18 range, and fails if that cell is
    // out of view.
    std::optional<Vector2> from = PlayerHand::CellPoint(9, 9);
    if (!from) return d.Fail("the board is not in view");
    d.hand.Drag(*from, Vector2(f, g));
    return true;
}

bool ZoomArg(const Args& a) {
    float f = 0;
    return Number(a[0], f) && f >= 0 && f <= 1;
}

bool DoZoom(Doing& d) {
    float f = 0;
    Number(d.a[0], f);
    Camera* cam = Camera::main();
    CameraZoom* zoom = cam ? cam->GetComponent<CameraZoom>() : nullptr;
    if (!zoom) return d.Fail("the view has no zoom");
    // Sets the goal and the current value together, so no gap is left between them to close over
    // later frames.
    zoom->target = zoom->zoom = f;
    d.step();
    return true;
}

bool DoButton(Doing& d) { return d.hand.PressButton(d.a[0], d.error); }

bool DoSlider(Doing& d) {
    float f = 0;
    Number(d.a[1], f);
    Slider* slider = SliderOnScreen(d.a[0]);
    if (!slider) return d.Fail("no slider " + d.a[0] + " on screen");
    slider->SetValue(f);
    char shown[32];
    // Reads the value back, so the log shows what the slider holds rather than what was asked for.
    std::snprintf(shown, sizeof shown, "value %g", slider->value());
    d.said = shown;
    return true;
}

bool DoStar(Doing& d) {
    int x = 0, y = 0;
    CellArgs(d.a, x, y);
    // The cell is tapped only if the button could be pressed. Being in AddMaterial mode afterwards
    // is the sign that the tower was taken.
    if (!d.hand.PressButton("btn_upgrade_star", d.error) || !d.hand.TapCell(x, y, d.error)) return false;
    d.said = GameState::Instance->click_floor_bhv == ClickFloorBehavior::AddMaterial ? "chosen, now tap its material"
                                                                                     : "not taken";
    return true;
}

bool DoWaitLevel(Doing& d) {
    int x = 0, y = 0, level = 0;
    CellArgs(d.a, x, y);
    Whole(d.a[2], level);
    float limit = 1200;
    if (d.a.size() == 4) Number(d.a[3], limit);
    const int frames = static_cast<int>(limit / LevelRunner::kFrame);
    // Looks once before the first step and once after the last, so a tower already at the level
    // costs no time and one that gets there on the final frame still counts. With a limit of 600
    // and 1/60 s frames that is about 36000 steps.
    for (int i = 0; i <= frames; ++i) {
        // Fetched anew on every pass, because the tower on the cell may change or vanish during a
        // step.
        const ChrP1* tower = Cell(x, y).script.get();
        if (tower && tower->level >= level) {
            d.said = "level " + std::to_string(tower->level);
            return true;
        }
        if (i < frames) d.step();
    }
    return d.Fail("the tower did not reach the level in time");
}

// Every command a script may use: its arguments (fewest, most), how they are checked when the
// script is read, what it does, and the help line of `--help`.
struct Verb {
    // check is called only with a number of arguments between min_args and max_args, and run only
    // after check has agreed.
    const char* verb;
    size_t min_args, max_args;
    bool (*check)(const Args&);
    bool (*run)(Doing&);
    const char* usage;
    const char* help;
};

// Parsing, running, the list of verbs and the help text all read this table, so a new command
// needs just a row here and its functions. The order of rows is the order in the help.
constexpr Verb kVerbs[] = {
    {"wait", 1, 1, Seconds, DoWait, "wait 2.5", "let 2.5 seconds of game time pass"},
    {"draw", 0, 1, DrawArgs, DoDraw, "draw", "press the draw button (draw coin|coin1|gem|gem1: a shop draw)"},
    {"card", 1, 1, CardArg, DoCard, "card CrossbowTower1", "tap that card in the card bar (\"drawn\": the card revealed last)"},
    {"hammer", 1, 1, HammerArg, DoCard, "hammer Hammer1", "the same for a hammer"},
    {"tap", 2, 2, CellArg, DoTap, "tap 7 9", "tap cell (7, 9) of the board"},
    {"hover", 2, 2, CellArg, DoHover, "hover 7 9", "rest the pointer over cell (7, 9), kept for the frames drawn after"},
    {"drag", 2, 2, TwoNumbers, DoDrag, "drag 100 -50", "drag the view by that many pixels"},
    {"zoom", 1, 1, ZoomArg, DoZoom, "zoom 1", "zoom the view: 0 the whole field .. 1 the close view"},
    {"button", 1, 1, AnyArgs, DoButton, "button btn_delete", "press the button of that name that is on screen"},
    {"slider", 2, 2, SliderArgs, DoSlider, "slider sdr_sound_bg_volume 0.25", "set the slider of that name that is on screen"},
    {"star", 2, 2, CellArg, DoStar, "star 7 9", "press the star button, then tap cell (7, 9)"},
    {"waitlevel", 3, 4, WaitLevelArgs, DoWaitLevel, "waitlevel 7 9 10 600",
     "wait until the tower on (7, 9) reaches level 10 (at most 600 s)"},
};

const Verb* FindVerb(const std::string& name) {
    for (const Verb& v : kVerbs)
        if (name == v.verb) return &v;
    return nullptr;
}

}  // namespace

std::vector<std::string> ScriptVerbs() {
    std::vector<std::string> names;
    for (const Verb& v : kVerbs) names.emplace_back(v.verb);
    return names;
}

std::string ScriptHelp(size_t indent) {
    size_t width = 0;
    // The longest usage sets the column. It is 31 characters at present, so every help text starts
    // 33 characters after the indent and "draw" is followed by 29 spaces.
    for (const Verb& v : kVerbs) width = std::max(width, std::string(v.usage).size());
    std::string out;
    for (const Verb& v : kVerbs) {
        const std::string usage = v.usage;
        out += std::string(indent, ' ') + usage + std::string(width + 2 - usage.size(), ' ') + v.help + "\n";
    }
    return out;
}

ScriptRun::ScriptRun(std::function<void()> step_frame) : step_(std::move(step_frame)) {}
// Defined here because Line is complete only in this file, and destroying lines_ needs the
// complete type.
ScriptRun::~ScriptRun() = default;

// Checks the whole text before anything is played, so a typo in the last line is reported before
// the first frame. After a failure lines_ holds just the lines before the bad one, so Run should
// follow only a success.
bool ScriptRun::Parse(const std::string& text, std::string& error) {
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        // Without a # find gives npos, and substr then takes the whole line.
        const std::string code = raw.substr(0, raw.find('#'));
        std::istringstream words(code);
        Line line;
        line.number = number;
        // Blank lines and lines with only a comment are dropped, but they still count in the line
        // numbers.
        if (!(words >> line.verb)) continue;
        for (std::string w; words >> w;) line.args.push_back(w);
        line.text = line.verb;
        for (const std::string& a : line.args) line.text += " " + a;
        const Verb* verb = FindVerb(line.verb);
        const std::string where = "line " + std::to_string(number) + " (" + line.text + "): ";
        if (!verb) {
            error = where + "unknown command";
            return false;
        }
        if (line.args.size() < verb->min_args || line.args.size() > verb->max_args) {
            error = where + "wrong number of arguments";
            return false;
        }
        if (!verb->check(line.args)) {
            error = where + "bad argument";
            return false;
        }
        lines_.push_back(std::move(line));
    }
    return true;
}

bool ScriptRun::Load(const std::string& path, std::string& error) {
    std::ifstream file(path);
    if (!file) {
        error = "cannot read the script " + path;
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    return Parse(text.str(), error);
}

// Stops at the first line that fails and puts its number and text before the reason. What earlier
// lines did to the game and to stats_ remains.
bool ScriptRun::Run(std::string& error) {
    for (const Line& line : lines_) {
        std::string said;
        if (!Do(line, said, error)) {
            error = "line " + std::to_string(line.number) + " (" + line.text + "): " + error;
            return false;
        }
        // The clock is read after the command, so a wait is logged with the time at which it
        // ended.
        std::fprintf(stderr, "script: %s  %s%s%s\n", Clock().c_str(), line.text.c_str(), said.empty() ? "" : ": ",
                     said.c_str());
    }
    return true;
}

bool ScriptRun::Do(const Line& line, std::string& said, std::string& error) {
    // Each line gets a new hand; only the counts and the hovered point carry over from line to
    // line.
    PlayerHand hand(step_);
    Doing doing{line.args, hand, step_, stats_, hovered_, said, error};
    // The lookup cannot fail, since Parse keeps only lines with a known verb.
    return FindVerb(line.verb)->run(doing);
}

// Returns members without the outer braces, for the caller to set inside its own object. Without a
// GameState or a Player the card list or the board stays empty but is still written, so the keys
// are always there. Kinds with a count of 0 are left out.
std::string ScriptReport(const ScriptStats& stats) {
    std::string out = "\"placed\": " + std::to_string(stats.placed) + ", \"refused\": " + std::to_string(stats.refused);
    out += ", \"cards\": {";
    bool first = true;
    if (GameState* gs = GameState::Instance.get())
        for (auto [kind, count] : gs->cards)
            if (count != 0) {
                out += (first ? "\"" : ", \"") + NodeDefName(kind) + "\": " + std::to_string(count);
                first = false;
            }
    out += "}, \"board\": [";
    first = true;
    if (Player* player = Player::Instance.get())
        for (const ChrP1* t : player->GetChrP1s()) {
            out += std::string(first ? "" : ", ") + "{\"cell\": [" + std::to_string(t->point.x) + ", " +
                   std::to_string(t->point.y) + "], \"kind\": \"" + NodeDefName(t->detail_def) + "\", \"level\": " +
                   std::to_string(t->level) + ", \"star\": " + std::to_string(static_cast<int>(t->star)) + "}";
            first = false;
        }
    return out + "]";
}

}  // namespace td
