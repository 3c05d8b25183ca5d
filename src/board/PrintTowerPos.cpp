/*
 * Pressing the button on the same object logs each cell that holds a tower or rock as a source
 * line; without a game state the logged text is empty.
 */
#include "board/PrintTowerPos.h"

#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "interaction/StarRule.h"
#include "language/TextFormat.h"

namespace td {

void PrintTowerPos::Start() {
    if (Button* b = GetComponent<Button>()) b->onClick.AddListener([this] { btn_click(); });
}

std::string PrintTowerPos::LayoutText() {
    GameState* gs = GameState::Instance.get();
    if (!gs) return "";
    std::string text;
    for (int x = 0; x < GameState::grid_width; ++x)
        for (int y = 0; y < GameState::grid_height; ++y) {
            // Column by column, cell (3, 5) gives " nodes[3, 5].value = NodeDef.", its kind and
            // ";"; the leading space separates entries, as no line break is added.
            const NodeDef v = gs->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)].value;
            if (StarRule::HoldsTower(v))
                text += FormatText(" nodes[{0}, {1}].value = NodeDef.{2};", {std::to_string(x), std::to_string(y), NodeDefName(v)});
        }
    return text;
}

void PrintTowerPos::btn_click() { Log::Line(LayoutText()); }

}  // namespace td
