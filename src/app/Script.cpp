#include "app/Script.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "interaction/CardBase.h"
#include "scene/LevelRunner.h"
#include "scene/PlayerHand.h"
#include "screens/ShowCardManager.h"
#include "screens/UpgradeMessageBox.h"
#include "waves/TimeManager.h"

#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace td {

struct ScriptRun::Line {
    int number = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string text;
};

namespace {

bool Number(const std::string& s, float& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

bool Whole(const std::string& s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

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
        const RaycastResult hit = EventSystem::RaycastUI(Vector2(r.x + r.width / 2, r.y + r.height / 2));
        for (const Transform* t = hit.gameObject ? hit.gameObject->transform() : nullptr; t; t = t->parent())
            if (t == s->transform()) return s;
    }
    return nullptr;
}

bool IsHammer(NodeDef d) { return ToInt(d) >= ToInt(NodeDef::Hammer1) && ToInt(d) <= ToInt(NodeDef::Hammer3); }

AStarNode& Cell(int x, int y) { return GameState::Instance->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)]; }

// Every card and free hammer use held.
int CardsHeld() {
    int n = 0;
    for (auto [kind, count] : GameState::Instance->cards) n += count;
    return n;
}

std::string Clock() {
    TimeManager* clock = TimeManager::Instance.get();
    if (!clock) return "";
    char buf[32];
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
    return nullptr;
}

// How many arguments each command takes (fewest, most) and which are cells.
struct Shape {
    const char* verb;
    size_t min_args, max_args;
};
constexpr Shape kShapes[] = {{"wait", 1, 1},   {"draw", 0, 1},   {"card", 1, 1},   {"hammer", 1, 1}, {"tap", 2, 2},
                             {"drag", 2, 2},   {"button", 1, 1}, {"star", 2, 2},   {"waitlevel", 3, 4},
                             {"slider", 2, 2}, {"hover", 2, 2}};

bool Cell(const std::vector<std::string>& args, int& x, int& y) {
    return Whole(args[0], x) && Whole(args[1], y) && x >= 0 && y >= 0 && x <= 18 && y <= 18;
}

// What a tap that placed nothing did, told by the mode it was made in.
std::string TapOutcome(ClickFloorBehavior mode, int x, int y) {
    GameState& gs = *GameState::Instance;
    const ChrP1* tower = Cell(x, y).script.get();
    const std::string kind = tower ? NodeDefName(tower->detail_def) : "";
    switch (mode) {
        case ClickFloorBehavior::DelItem: return tower && tower->is_death ? "removed " + kind : "nothing removed";
        case ClickFloorBehavior::UpdateItem:
            return tower && tower->update_core_current != UpdateCore::None ? "core on " + kind : "no core fitted";
        case ClickFloorBehavior::AddMaterial:
            if (gs.click_floor_bhv != ClickFloorBehavior::AddMaterial) return "the merge is abandoned";
            return UpgradeMessageBox::Instance && UpgradeMessageBox::Instance->IsShown() ? "material, the merge asks to confirm"
                                                                                         : "material";
        default: return gs.select_tower ? "selected " + kind : "nothing selected";
    }
}

}  // namespace

ScriptRun::ScriptRun(std::function<void()> step_frame) : step_(std::move(step_frame)) {}
ScriptRun::~ScriptRun() = default;

bool ScriptRun::Parse(const std::string& text, std::string& error) {
    lines_.clear();
    std::istringstream in(text);
    std::string raw;
    for (int number = 1; std::getline(in, raw); ++number) {
        const std::string code = raw.substr(0, raw.find('#'));
        std::istringstream words(code);
        Line line;
        line.number = number;
        if (!(words >> line.verb)) continue;
        for (std::string w; words >> w;) line.args.push_back(w);
        line.text = line.verb;
        for (const std::string& a : line.args) line.text += " " + a;
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (line.verb == s.verb) shape = &s;
        const std::string where = "line " + std::to_string(number) + " (" + line.text + "): ";
        if (!shape) {
            error = where + "unknown command";
            return false;
        }
        if (line.args.size() < shape->min_args || line.args.size() > shape->max_args) {
            error = where + "wrong number of arguments";
            return false;
        }
        float f = 0;
        int x = 0, y = 0, n = 0;
        const auto& a = line.args;
        bool ok = true;
        if (line.verb == "wait") ok = Number(a[0], f) && f >= 0;
        if (line.verb == "tap" || line.verb == "star" || line.verb == "hover") ok = Cell(a, x, y);
        if (line.verb == "drag") ok = Number(a[0], f) && Number(a[1], f);
        if (line.verb == "slider") ok = Number(a[1], f);
        if (line.verb == "draw") ok = DrawButton(a.empty() ? "" : a[0]) != nullptr;
        if (line.verb == "card") ok = a[0] == "drawn" || (Kind(a[0]) && !IsHammer(*Kind(a[0])));
        if (line.verb == "hammer") ok = Kind(a[0]) && IsHammer(*Kind(a[0]));
        if (line.verb == "waitlevel") ok = Cell(a, x, y) && Whole(a[2], n) && (a.size() < 4 || (Number(a[3], f) && f > 0));
        if (!ok) {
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

void ScriptRun::Wait(float seconds) {
    const int frames = static_cast<int>(seconds / LevelRunner::kFrame + 0.5f);
    for (int i = 0; i < frames; ++i) step_();
}

bool ScriptRun::Run(std::string& error) {
    for (const Line& line : lines_) {
        std::string said;
        if (!Do(line, said, error)) {
            error = "line " + std::to_string(line.number) + " (" + line.text + "): " + error;
            return false;
        }
        std::fprintf(stderr, "script: %s  %s%s%s\n", Clock().c_str(), line.text.c_str(), said.empty() ? "" : ": ",
                     said.c_str());
    }
    return true;
}

bool ScriptRun::Do(const Line& line, std::string& said, std::string& error) {
    PlayerHand hand(step_);
    GameState& gs = *GameState::Instance;
    const auto& a = line.args;
    float f = 0, g = 0;
    int x = 0, y = 0;
    if (line.verb == "wait") {
        Number(a[0], f);
        Wait(f);
        return true;
    }
    if (line.verb == "draw") {
        const int before = CardsHeld();
        if (!hand.PressButton(DrawButton(a.empty() ? "" : a[0]), error)) return false;
        ShowCardManager* reveal = ShowCardManager::Instance.get();
        said = CardsHeld() > before && reveal ? "granted " + NodeDefName(reveal->LastShown()) : "nothing (cool-down or price)";
        return true;
    }
    if (line.verb == "card" || line.verb == "hammer") {
        NodeDef kind = NodeDef::Empty;
        if (a[0] == "drawn") {
            ShowCardManager* reveal = ShowCardManager::Instance.get();
            if (!reveal || reveal->LastShown() == NodeDef::Empty) {
                error = "no card has been drawn yet";
                return false;
            }
            kind = reveal->LastShown();
            said = NodeDefName(kind);
        } else {
            kind = *Kind(a[0]);
        }
        return hand.SelectCard(kind, error);
    }
    if (line.verb == "tap") {
        Cell(a, x, y);
        const ClickFloorBehavior mode = gs.click_floor_bhv;
        const CardBase* card = gs.select_card ? gs.select_card->GetComponent<CardBase>() : nullptr;
        const NodeDef kind = card ? card->tower_def : NodeDef::Empty;
        const GameObject* before = Cell(x, y).obj.get();
        if (!hand.TapCell(x, y, error)) return false;
        if (mode == ClickFloorBehavior::AddItem && card) {
            const bool built = Cell(x, y).obj && Cell(x, y).obj.get() != before && Cell(x, y).value == kind;
            (built ? stats_.placed : stats_.refused) += 1;
            said = (built ? "placed " : "refused ") + NodeDefName(kind);
        } else {
            said = TapOutcome(mode, x, y);
        }
        return true;
    }
    if (line.verb == "drag") {
        Number(a[0], f), Number(a[1], g);
        std::optional<Vector2> from = PlayerHand::CellPoint(9, 9);
        if (!from) {
            error = "the board is not in view";
            return false;
        }
        hand.Drag(*from, Vector2(f, g));
        return true;
    }
    if (line.verb == "hover") {
        Cell(a, x, y);
        std::optional<Vector2> at = PlayerHand::CellPoint(x, y);
        if (!at) {
            error = "the cell is not in view";
            return false;
        }
        Input::SetMousePosition(*at);
        hovered_ = *at;
        step_();
        return true;
    }
    if (line.verb == "button") return hand.PressButton(a[0], error);
    if (line.verb == "slider") {
        Number(a[1], f);
        Slider* slider = SliderOnScreen(a[0]);
        if (!slider) {
            error = "no slider " + a[0] + " on screen";
            return false;
        }
        slider->SetValue(f);
        char shown[32];
        std::snprintf(shown, sizeof shown, "value %g", slider->value());
        said = shown;
        return true;
    }
    if (line.verb == "star") {
        Cell(a, x, y);
        if (!hand.PressButton("btn_upgrade_star", error) || !hand.TapCell(x, y, error)) return false;
        said = gs.click_floor_bhv == ClickFloorBehavior::AddMaterial ? "chosen, now tap its material" : "not taken";
        return true;
    }
    // waitlevel
    Cell(a, x, y);
    int level = 0;
    Whole(a[2], level);
    float limit = 1200;
    if (a.size() == 4) Number(a[3], limit);
    const int frames = static_cast<int>(limit / LevelRunner::kFrame);
    for (int i = 0; i <= frames; ++i) {
        const ChrP1* tower = Cell(x, y).script.get();
        if (tower && tower->level >= level) {
            said = "level " + std::to_string(tower->level);
            return true;
        }
        if (i < frames) step_();
    }
    error = "the tower did not reach the level in time";
    return false;
}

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
