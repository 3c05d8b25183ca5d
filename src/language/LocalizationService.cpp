#include "language/LocalizationService.h"

#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "language/CSVReader.h"

namespace td {

void LocalizationService::Awake() {
    Singleton::Awake();
    if (duplicate()) return;
    // One service for the whole run, whichever scene made it: the game state subscribes once.
    World::Current().DontDestroyOnLoad(gameObject());
    std::string stored = Prefs::GetString(PreferenceKey);
    SetLocalization(stored.empty() ? Device::SystemLanguage() : stored);
}

void LocalizationService::SetLocalization(const std::string& name) {
    _localization = name;
    if (!LoadTable(_localization) && _localization != DefaultLocalizationName) {
        _localization = DefaultLocalizationName;
        LoadTable(_localization);
    }
    Prefs::SetString(PreferenceKey, _localization);
    OnChangeLocalization.Invoke();
}

bool LocalizationService::LoadTable(const std::string& name) {
    localizationLibrary.clear();
    auto text = Resources::LoadText(LocalizationPath + name);
    if (!text) return false;
    localizationLibrary = ParseTable(*text);
    return true;
}

std::unordered_map<std::string, std::string> LocalizationService::ParseTable(const std::string& csv) {
    // Line by line, not through CSVReader's grid: the grid holds every line's cells up to the
    // longest line, so one long line of commas among many short lines (a damaged table of a
    // few kilobytes) would ask for gigabytes.
    std::unordered_map<std::string, std::string> table;
    size_t start = 0;
    for (size_t row = 0;; ++row) {
        const size_t nl = csv.find('\n', start);
        std::string line = csv.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (row > 0) {  // row 0 is the header
            const std::vector<std::string> cells = CSVReader::SplitCsvLine(line);
            const std::string& key = cells[0];
            for (size_t col = 1; col < cells.size() && !key.empty(); ++col) {
                if (cells[col].empty()) continue;
                if (!table.emplace(key, cells[col]).second) Log::Line("Key " + key + " already exist");
            }
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return table;
}

std::string LocalizationService::ErrorMarker(const std::string& key) { return "[ERROR KEY " + key + "]"; }

std::string LocalizationService::GetTextByKey(const std::string& key) const {
    if (key.empty() || _localization.empty()) return EmptyMarker;
    auto it = localizationLibrary.find(key);
    return it == localizationLibrary.end() ? ErrorMarker(key) : it->second;
}

const std::string& LocalizationService::GetFont() const {
    return _localization == DefaultLocalizationName ? english_font : chinese_font;
}

}  // namespace td
