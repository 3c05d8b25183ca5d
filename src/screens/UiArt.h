// Pictures of the game's interface, drawn in code: icons (heart, coin, gem, tower, rock, the
// flow buttons' symbols, the next round's stats) and rounded boxes for buttons, cards and
// panels. Each picture is drawn once, supersampled, and shared.
//
//   image->sprite = UiArt::Icon(UiIcon::Coin);          // full colour on transparent
//   button_image->sprite = UiArt::Box({120, 56}, 12);    // white, shaded: tint with Image::color
//   panel_image->sprite = UiArt::Frame({300, 90}, 14, UiArt::kFrameFill, UiArt::kFrameRim);
#pragma once

#include "engine/Math.h"
#include "engine/Texture.h"

namespace td {

enum class UiIcon {
    Heart, Coin, Gem, Tower, Rock, Clock,
    Pause, Play, Restart, Menu, Cards, Draw, Remove, Star, Shop,
    Armor, Regen, Speed, Boss, Info, Close, Lock
};

class UiArt {
public:
    static inline const Color kFrameFill = Color(0.09f, 0.12f, 0.17f, 0.9f);
    static inline const Color kFrameRim = Color(0.46f, 0.56f, 0.7f, 0.9f);

    static TexturePtr Icon(UiIcon icon);
    // A rounded box of `size` canvas units, white to light grey from top to bottom with a
    // darker rim, so Image::color gives it its colour and it still reads as raised.
    static TexturePtr Box(Vector2 size, float radius);
    // A rounded box in fixed colours: a fill and a thin rim (panels and dialogs).
    static TexturePtr Frame(Vector2 size, float radius, Color fill, Color rim);
};

}  // namespace td
