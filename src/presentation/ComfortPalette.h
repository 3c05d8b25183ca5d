// The colours the board uses to tell cells and routes apart, in the standard look or in a
// colour-blind-safe one (the Okabe-Ito hues, which stay apart under the common kinds of colour
// blindness). The safe palette never relies on colour alone: highlighted tiles carry a pattern
// (dots where a card can go, stripes on a tower that can take the action, a cross-hatch on a
// tower to delete) and each entrance's route has its own dash.
//
// The floor painter hands every tile colour to PaintTile, the one place the palette applies;
// the tile keeps the colour it was given, so a change of palette repaints the tiles already
// lit at once. Drawings that hold a palette colour of their own (routes, the placement ghost's
// marks, the statistics bars) watch Version() and repaint when it moves.
//
//   ComfortPalette::Set(HighlightScheme::ColourBlind);   // kept in the preferences
//   ComfortPalette::PaintTile(*tile->material(), c, painter);
#pragma once

#include "core/ComfortPrefs.h"
#include "engine/Math.h"

namespace td {

class Material;
class PaintTable;

class ComfortPalette {
public:
    enum class Pattern { Solid, Dashed, Dotted };

    static HighlightScheme Current();
    static void Set(HighlightScheme scheme);
    // Grows by one with every change, so drawings can tell they are out of date.
    static int Version();

    // Writes `authored` (one of the painter's colours) onto a tile's material, as the current
    // palette shows it.
    static void PaintTile(Material& tile, Color authored, const PaintTable& painter);

    // Route lines and the placement marks.
    static Color Entrance(int index);
    static Pattern EntrancePattern(int index);
    static Color Blocked();
    static Color Allowed();
    // The placement ghost's range disc, and the bars of the run's statistics.
    static Color Range();
    static Color Bar();
};

}  // namespace td
