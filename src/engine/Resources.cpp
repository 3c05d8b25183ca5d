/*
 * Finds the game's assets folder and loads texts and textures from it by relative name.
 * AssetsDirectory searches the candidate folders once and remembers the result; Locate joins a
 * name to it and tries extensions for both loaders. LoadTexture prefers a registered generator to
 * a file and caches what it gets by path. The folder, generators and cache share one static state,
 * and changing the folder or a generator drops the cached textures it affects.
 */
#include "engine/Resources.h"

#include "engine/Log.h"
#include "engine/Prefs.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace td {

namespace {
struct ResourceState {
    // Empty means not searched yet; AssetsDirectory fills it.
    std::string dir;
    std::map<std::string, std::function<TexturePtr()>> generators;
    std::map<std::string, TexturePtr> textures;
};
ResourceState& R() {
    static ResourceState r;
    return r;
}

bool IsDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}
bool IsFile(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string ExecutableDir() {
    char buf[4096];
    ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    // readlink adds no terminator, so the string is built from the returned length. On failure the
    // empty result leaves the folders near the executable out of the search.
    if (n <= 0) return {};
    std::string p(buf, static_cast<size_t>(n));
    return p.substr(0, p.rfind('/'));
}

// Resource paths are relative names inside assets/: no way out of it.
bool SafeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    size_t i = 0;
    // Compares whole segments: "a/../b" is refused, while "a..b" passes. The last segment ends at
    // size(), which puts i past it and ends the loop.
    while (i <= path.size()) {
        size_t j = path.find('/', i);
        if (j == std::string::npos) j = path.size();
        if (path.compare(i, j - i, "..") == 0) return false;
        i = j + 1;
    }
    return true;
}
}  // namespace

std::vector<std::string> Resources::AssetsSearchPath(const std::string& executable_dir) {
    std::vector<std::string> dirs;
    // An installed game finds itself both beside the executable and at its prefix: list it once.
    auto add = [&dirs](const std::string& dir) {
        if (std::find(dirs.begin(), dirs.end(), dir) == dirs.end()) dirs.push_back(dir);
    };
    // Added first, so a set, non-empty TD_ASSETS wins over the other folders.
    if (const char* env = std::getenv("TD_ASSETS"); env && *env) add(env);
    if (!executable_dir.empty()) {
        // For "/opt/game/bin" the prefix is "/opt/game", so its share folder is tried before the
        // assets beside the executable.
        std::string prefix = executable_dir.substr(0, executable_dir.rfind('/'));  // bin/..
        add(prefix + "/share/" TD_APP_NAME "/assets");
        add(executable_dir + "/assets");
    }
    add(TD_SOURCE_ASSETS);
    add(TD_INSTALL_ASSETS);
    return dirs;
}

// Order decides: the first candidate with a "data" subfolder is taken.
std::string Resources::FindAssetsDirectory(const std::vector<std::string>& candidates) {
    for (const auto& dir : candidates)
        if (IsDir(dir + "/data")) return dir;
    return {};
}

const std::string& Resources::AssetsDirectory() {
    auto& r = R();
    if (r.dir.empty()) {
        auto candidates = AssetsSearchPath(ExecutableDir());
        r.dir = FindAssetsDirectory(candidates);
        if (r.dir.empty()) {
            std::string tried;
            for (const auto& dir : candidates) tried += (tried.empty() ? "" : ", ") + dir;
            Log::Line("the game's data is missing (looked in " + tried +
                      "); reinstall the game or set TD_ASSETS to its assets folder");
            r.dir = candidates.back();  // nothing loads from there; asked again, it stays quiet
        }
    }
    return r.dir;
}

void Resources::SetAssetsDirectory(const std::string& dir) {
    R().dir = dir;
    // Cached textures may come from the old folder. Generators stay registered.
    R().textures.clear();
}

std::string Resources::Locate(const std::string& path, std::initializer_list<const char*> extensions) {
    if (!SafeRelative(path)) return {};
    std::string base = AssetsDirectory() + "/" + path;
    for (const char* ext : extensions) {
        std::string p = base + ext;
        if (IsFile(p)) return p;
    }
    return {};
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    // The empty extension comes last and serves names that already carry one: "a.csv" is tried as
    // "a.csv.csv" and so on before the plain name.
    std::string file = Locate(path, {".csv", ".txt", ".json", ""});
    std::string text;
    // An empty file still gives an empty string; nullopt means not found or not readable.
    if (file.empty() || !ReadFile(file, text)) return std::nullopt;
    return text;
}

void Resources::RegisterTexture(const std::string& path, std::function<TexturePtr()> generator) {
    R().generators[path] = std::move(generator);
    // Without this, a texture cached earlier would hide the new generator.
    R().textures.erase(path);
}

TexturePtr Resources::LoadTexture(const std::string& path) {
    auto& r = R();
    if (auto it = r.textures.find(path); it != r.textures.end()) return it->second;
    TexturePtr tex;
    if (auto g = r.generators.find(path); g != r.generators.end()) {
        // A generator that returns null is not backed up by a file of the same name.
        tex = g->second();
    } else if (std::string file = Locate(path, {".png"}); !file.empty()) {
        int w = 0, h = 0, n = 0;
        // Rows are stored bottom first from here on.
        stbi_set_flip_vertically_on_load(1);
        // The 4 asks for RGBA whatever the file holds, which the w * h * 4 copy below relies on.
        unsigned char* data = stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!data) {
            Log::Line("cannot read image " + file + ": " + stbi_failure_reason());
        } else {
            tex = std::make_shared<Texture2D>(w, h, path);
            std::copy(data, data + static_cast<size_t>(w) * static_cast<size_t>(h) * 4, tex->pixels().begin());
            stbi_image_free(data);
        }
    }
    // Failures are not cached, so a later request tries again.
    if (tex) r.textures[path] = tex;
    return tex;
}

}  // namespace td
