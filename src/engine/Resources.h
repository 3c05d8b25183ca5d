// Packaged resources under assets/, loaded by path without extension:
//
//   auto csv = Resources::LoadText("Localization/English");   // assets/Localization/English.csv
//   auto tex = Resources::LoadTexture("map/map_01");           // a PNG, or a generated image
//
// The assets directory is the first of AssetsSearchPath() that holds the game's data; see there
// for the order.
#pragma once

#include "engine/Texture.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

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
    // Where the assets may be, in the order they are tried: $TD_ASSETS; an installed tree beside
    // the executable (bin/../share/<game>/assets, the game named by the build); an assets/ folder beside it (a build
    // tree or an unpacked archive); the source tree the game was built from; the install
    // prefix it was built for. The source tree comes before the prefix so a developer's build
    // never reads a stale installed copy.
    static std::vector<std::string> AssetsSearchPath(const std::string& executable_dir);
    // The first candidate that holds the game's data (a data/ folder), or "" when none does.
    static std::string FindAssetsDirectory(const std::vector<std::string>& candidates);
    static void SetAssetsDirectory(const std::string& dir);
    // Full path of an asset file with one of the extensions tried, or "" when none exists.
    static std::string Locate(const std::string& path, std::initializer_list<const char*> extensions);
};

}  // namespace td
