/*
 * Reads and writes each preference as text in Prefs, with nothing cached. Setters clamp numbers
 * before storing, while getters check the text again, since it may be absent or damaged.
 */
#include "core/ComfortPrefs.h"

#include "engine/Prefs.h"

#include <algorithm>
#include <charconv>

namespace td {

namespace {

// The stored whole number, or `fallback` when absent, not a number, or out of [lo, hi].
int ReadInt(const std::string& key, int lo, int hi, int fallback) {
    const std::string v = Prefs::GetString(key);
    int n = 0;
    auto [p, ec] = std::from_chars(v.data(), v.data() + v.size(), n);
    // from_chars stops at the first character it cannot use, so "2x" parses as 2; requiring the
    // end pointer to reach the end of the text rejects it.
    if (v.empty() || ec != std::errc() || p != v.data() + v.size() || n < lo || n > hi) return fallback;
    return n;
}

}  // namespace

int ComfortPrefs::Speed() { return ReadInt(kSpeedKey, kMinSpeed, kMaxSpeed, 1); }

void ComfortPrefs::SetSpeed(int speed) {
    // A request for 5 is stored as 3, whereas a stored 5 would read back as the default 1.
    Prefs::SetString(kSpeedKey, std::to_string(std::clamp(speed, kMinSpeed, kMaxSpeed)));
}

int ComfortPrefs::UiScalePercent() { return ReadInt(kUiScaleKey, kMinUiScale, kMaxUiScale, 100); }

void ComfortPrefs::SetUiScalePercent(int percent) {
    Prefs::SetString(kUiScaleKey, std::to_string(std::clamp(percent, kMinUiScale, kMaxUiScale)));
}

HighlightScheme ComfortPrefs::Palette() {
    return Prefs::GetString(kPaletteKey) == "colour_blind" ? HighlightScheme::ColourBlind : HighlightScheme::Standard;
}

void ComfortPrefs::SetPalette(HighlightScheme scheme) {
    Prefs::SetString(kPaletteKey, scheme == HighlightScheme::ColourBlind ? "colour_blind" : "standard");
}

// Absent or unknown text counts as on.
bool ComfortPrefs::HealthBars() { return Prefs::GetString(kHealthBarsKey) != "off"; }

void ComfortPrefs::SetHealthBars(bool on) { Prefs::SetString(kHealthBarsKey, on ? "on" : "off"); }

}  // namespace td
