// Packaged resources under assets/, loaded by path without extension:
//
//   auto csv = Resources::LoadText("Localization/English");   // assets/Localization/English.csv
//   auto tex = Resources::LoadTexture("map/map_01");           // a PNG, or a generated image
//
// The assets directory is $TD_ASSETS if set, else the installed share/towerdefense/assets next
// to the executable, else the source tree's assets/.
#pragma once

#include "engine/Texture.h"

#include <functional>
#include <optional>
#include <string>

namespace td {

class Resources {
public:
    static std::optional<std::string> LoadText(const std::string& path);
    // PNG file by path, or an image registered by a generator under that path; null if neither.
    static TexturePtr LoadTexture(const std::string& path);
    // Generated resources (procedural art) register under a path; the first load calls the
    // generator and caches the result.
    static void RegisterTexture(const std::string& path, std::function<TexturePtr()> generator);
    static const std::string& AssetsDirectory();
    static void SetAssetsDirectory(const std::string& dir);
    // Full path of an asset file with one of the extensions tried, or "" when none exists.
    static std::string Locate(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace td
