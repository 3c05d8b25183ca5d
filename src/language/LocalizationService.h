// The language service: the current language, its text table, key lookups, the font that suits
// the language, and one event announcing every change of language.
//
//   auto* lang = LocalizationService::Instance.get();
//   label->SetText(lang->GetTextByKey("LackCoin"));
//   id = lang->OnChangeLocalization.Add([this] { Refresh(); });   // Remove(id) when leaving
//
// Tables are text resources "Localization/<Language>" (CSV, key and text per row, see
// CSVReader). A language without a table falls back to English. The choice is kept under the
// preference key "localization"; at creation the stored choice wins over the system language.
#pragma once

#include "engine/Singleton.h"
#include "engine/Event.h"
#include "engine/ui/Font.h"

#include <string>
#include <unordered_map>
#include <utility>

namespace td {

class LocalizationService : public Singleton<LocalizationService> {
    COMPONENT(LocalizationService)
public:
    // The engine's listener list, with the short names the screens use.
    class ChangeEvent : public Event<> {
    public:
        int Add(Listener handler) { return AddListener(std::move(handler)); }
        void Remove(int id) { RemoveListener(id); }
    };

    static constexpr const char* DefaultLocalizationName = "English";
    static constexpr const char* PreferenceKey = "localization";
    static inline std::string LocalizationPath = "Localization/";

    // Font names handed to the labels; the scene may set others.
    std::string english_font = Font::kDefault;
    std::string chinese_font = Font::kChinese;
    ChangeEvent OnChangeLocalization;
    std::unordered_map<std::string, std::string> localizationLibrary;

    void Awake() override;

    // The current language name ("English", "Chinese"), empty before any was set.
    const std::string& Localization() const { return _localization; }
    // Loads the language's table (English when it has none), stores the choice, then runs every
    // change handler.
    void SetLocalization(const std::string& name);
    static std::string LocalizationFilePath() { return LocalizationPath + _localization; }

    // "[EMPTY]" for the empty key or when no language is set; "[ERROR KEY <key>]" for a key the
    // table lacks.
    std::string GetTextByKey(const std::string& key) const;
    static std::string ErrorMarker(const std::string& key);
    static constexpr const char* EmptyMarker = "[EMPTY]";
    // english_font under English, chinese_font under every other language.
    const std::string& GetFont() const;

    // A table from CSV text: row 0 is a header; column 0 the key, the first non-empty cell
    // after it the text. A repeated key is logged and its first text kept.
    static std::unordered_map<std::string, std::string> ParseTable(const std::string& csv);

private:
    bool LoadTable(const std::string& name);

    static inline std::string _localization;
};

}  // namespace td
