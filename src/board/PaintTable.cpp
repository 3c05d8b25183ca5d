/*
 * Colours the floor tiles by what the matching cells of GameState's board hold. Init or Create
 * fills grids, indexed by cell x and then y, and the highlight methods each hand Paint a rule that
 * turns a node into a colour. Paint reads the board at the moment of the call, so a later change
 * to a cell shows only after another call. DestroyHighLightCube brings back the default colour.
 */
#include "board/PaintTable.h"

#include "board/Player.h"
#include "characters/towers/ChrP1.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "presentation/ComfortPalette.h"

#include <optional>

namespace td {

namespace {
// Kinds numbered 9 to 254 count as towers, both ends included.
bool HoldsTower(const AStarNode& n) { return ToInt(n.value) >= 9 && ToInt(n.value) <= 254; }
bool IsEmpty(const AStarNode& n) { return n.value == NodeDef::Empty; }
bool MaxLevel(const AStarNode& n) { return n.script && n.script->level == 10; }
}  // namespace

void PaintTable::Remap(const Remapper& r) {
    r(default_grid);
    for (auto& column : grids)
        for (auto& g : column) r(g);
}

void PaintTable::Init() {
    for (Transform* child : transform()->children()) {
        Vector3 p = child->localPosition();
        // Local z is the cell's y. The cast drops the fraction, so a child at 3.9 lands in cell 3,
        // not 4.
        int x = static_cast<int>(p.x), y = static_cast<int>(p.z);
        if (x < 0 || y < 0 || x >= 19 || y >= 19) continue;
        auto* renderer = child->gameObject()->GetComponent<MeshRenderer>();
        // A child without a renderer stores null, and Paint passes over that cell.
        grids[static_cast<size_t>(x)][static_cast<size_t>(y)] = renderer;
        if (renderer) renderer->material()->SetColor("_Color", default_color);
    }
}

void PaintTable::Create() {
    GameState* gs = GameState::Instance.get();
    if (!gs || !default_grid) return;
    for (int x = 0; x < 19; ++x)
        for (int y = 0; y < 19; ++y) {
            // Emptiness is judged once, here: a cell that is freed later gets no tile from this
            // call.
            if (!IsEmpty(gs->game_layout[static_cast<size_t>(x)][static_cast<size_t>(y)])) continue;
            GameObject* tile = World::Current().Instantiate(default_grid.get(), transform(),
                                                            Vector3(static_cast<float>(x), 0.06f, static_cast<float>(y)));
            grids[static_cast<size_t>(x)][static_cast<size_t>(y)] = tile->GetComponent<MeshRenderer>();
        }
}

// `rule` gives the colour of a cell, or nothing to leave its tile as it is.
template <class Rule>
void PaintTable::Paint(Rule&& rule) {
    GameState* gs = GameState::Instance.get();
    if (!gs) return;
    for (size_t x = 0; x < 19; ++x)
        for (size_t y = 0; y < 19; ++y) {
            const Ref<MeshRenderer>& tile = grids[x][y];
            if (!tile) continue;
            std::optional<Color> c = rule(gs->game_layout[x][y]);
            if (c) ComfortPalette::PaintTile(*tile->material(), *c, *this);
        }
}

void PaintTable::HighLightEmptyCubeAndTowerCube() {
    // Cells that are neither tower nor empty return no colour and keep the one they have, while
    // the other rules repaint them with the default.
    Paint([this](const AStarNode& n) -> std::optional<Color> {
        if (HoldsTower(n)) return update_color;
        if (IsEmpty(n)) return tower_color;
        return std::nullopt;
    });
}

void PaintTable::HighLightEmptyCube() {
    Paint([this](const AStarNode& n) -> std::optional<Color> { return !HoldsTower(n) && IsEmpty(n) ? tower_color : default_color; });
}

void PaintTable::HighLightTowerCube() {
    Paint([this](const AStarNode& n) -> std::optional<Color> { return HoldsTower(n) ? delete_color : default_color; });
}

void PaintTable::HighLightUpdateCube() {
    Paint([this](const AStarNode& n) -> std::optional<Color> { return HoldsTower(n) ? update_color : default_color; });
}

void PaintTable::HighLightTowerCube_maxlevel() {
    Paint([this](const AStarNode& n) -> std::optional<Color> {
        // MaxLevel comes before the star because it also checks that the cell has a script to
        // read. A tower of five stars has none left to gain, so it stays plain.
        return HoldsTower(n) && MaxLevel(n) && static_cast<int>(n.script->star) < 5 ? update_color : default_color;
    });
}

void PaintTable::HighLightTowerCube_maxlevel(Star star) {
    // Only towers of exactly this star light up: for Star2, a level 10 tower of three stars stays
    // plain.
    Paint([this, star](const AStarNode& n) -> std::optional<Color> {
        return HoldsTower(n) && MaxLevel(n) && n.script->star == star ? update_color : default_color;
    });
}

void PaintTable::DestroyHighLightCube() {
    Paint([this](const AStarNode&) -> std::optional<Color> { return default_color; });
}

bool PaintTable::TileColor(int x, int y, Color& out) const {
    // On false, `out` is left untouched.
    if (x < 0 || y < 0 || x >= 19 || y >= 19) return false;
    const Ref<MeshRenderer>& tile = grids[static_cast<size_t>(x)][static_cast<size_t>(y)];
    if (!tile) return false;
    out = tile->material()->GetColor("_Color");
    return true;
}

}  // namespace td
