// The player's comfort choices, kept in the preference store beside the save record: the game
// speed (x1 to x3), the interface scale (75 % to 150 %), the highlight palette and the
// health bars over hurt monsters. None of them
// touches the rules of the game; an absent or damaged value reads as the default.
//
//   ComfortPrefs::SetSpeed(2);
//   int pct = ComfortPrefs::UiScalePercent();   // 100 unless chosen
#pragma once

#include <string>

namespace td {

enum class HighlightScheme { Standard = 0, ColourBlind = 1 };

class ComfortPrefs {
public:
    static constexpr int kMinSpeed = 1, kMaxSpeed = 3;
    static constexpr int kMinUiScale = 75, kMaxUiScale = 150, kUiScaleStep = 25;
    static inline const std::string kSpeedKey = "game_speed";
    static inline const std::string kUiScaleKey = "ui_scale";
    static inline const std::string kPaletteKey = "highlight_palette";
    static inline const std::string kHealthBarsKey = "health_bars";

    static int Speed();
    static void SetSpeed(int speed);  // clamped to x1..x3
    static int UiScalePercent();
    static void SetUiScalePercent(int percent);  // clamped to 75..150
    static HighlightScheme Palette();
    static void SetPalette(HighlightScheme scheme);
    // On unless switched off.
    static bool HealthBars();
    static void SetHealthBars(bool on);
};

}  // namespace td
