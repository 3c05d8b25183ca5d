#include "language/LocalizationService.h"

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "language/CSVReader.h"

namespace td {

void LocalizationService::Awake() {
    Singleton::Awake();
    if (duplicate()) return;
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
    std::unordered_map<std::string, std::string> table;
    CSVReader::Grid grid = CSVReader::SplitCsvGrid(csv);
    if (grid.empty()) return table;
    size_t rows = grid[0].size();
    for (size_t row = 1; row < rows; ++row) {
        const std::string& key = grid[0][row];
        if (key.empty()) continue;
        for (size_t col = 1; col < grid.size(); ++col) {
            const std::string& text = grid[col][row];
            if (text.empty()) continue;
            if (!table.emplace(key, text).second) Log::Line("Key " + key + " already exist");
        }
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
