// The shipped text tables: both parse cleanly, hold the same keys, cover every key the game
// looks up, and every format text carries exactly the placeholders its caller fills.
#include "core/GameEnums.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "language/LocalizationService.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>

using namespace td;

namespace {

// Reads the tables from the assets folder in use and holds them against ExpectedKeys, the list of
// keys with the placeholders each text must carry. One test compares the key sets of the two
// languages with each other and with that list; the other collects the braces of every text and
// compares them key by key. A table that cannot be loaded is reported here without stopping the
// test, which goes on with an empty one.
std::unordered_map<std::string, std::string> LoadShipped(const std::string& language) {
    auto text = Resources::LoadText("Localization/" + language);
    if (!text) ADD_FAILURE() << "no table for " << language;
    return LocalizationService::ParseTable(text.value_or(""));
}

// Placeholders by key; every key of the game is listed, with none for plain texts.
std::map<std::string, std::set<std::string>> ExpectedKeys() {
    // The placeholders form a set, so a translation may reorder or repeat them but not drop or add
    // one.
    std::map<std::string, std::set<std::string>> keys = {
        {"Prompt", {}},         {"LackCoin", {}},         {"LackGem", {}},
        {"max_tower_tip", {"{0}"}}, {"attack_title", {"{0}"}}, {"TimeFormat", {"{0}"}},
        {"DateFormat", {"{0}"}}, {"unlock_level_warn", {}}, {"level10", {}},
        {"levelmax", {}},       {"RuinCoreDetail", {}},   {"RangeUpCoreDetail", {}},
        {"FlameCoreDetail", {}},   {"video_countdown", {"{0}"}},
        {"comfort_speed", {"{0}"}}, {"ui_scale_value", {"{0}"}}, {"ui_scale_fitted", {"{0}", "{1}"}}, {"stats_longest", {"{0}", "{1}"}},
        {"stats_hearts", {"{0}", "{1}", "{2}"}},
        {"detail_range", {"{0}"}}, {"detail_shots", {"{0}"}}, {"detail_dps", {"{0}", "{1}"}},
        {"detail_exp", {"{0}", "{1}"}}, {"detail_kills", {"{0}"}}, {"hud_round_count", {"{0}", "{1}"}},
        {"hud_round_count_one", {"{0}"}}, {"settle_unlocked", {"{0}"}},
        {"replay_continue_body", {"{0}", "{1}"}}, {"replay_day", {"{0}", "{1}"}}, {"replay_title", {"{0}", "{1}"}},
        {"replay_row", {"{0}", "{1}", "{2}", "{3}"}},
    };
    // Each base kind stands for three levels with consecutive NodeDef values, base + 0 to base +
    // 2, so a change in the enum's order would change the keys built here.
    for (NodeDef base : kTowerBaseKinds)
        for (int t = 0; t < 3; ++t) {
            std::string kind = NodeDefName(static_cast<NodeDef>(ToInt(base) + t));
            // Compares the base, not the level, so all three levels of these two kinds need {0}
            // and {1} in their detail text; the other towers in the list need {0} alone.
            bool aura = base == NodeDef::RadarTower1 || base == NodeDef::CrystalTower1;
            keys[kind + "_name"] = {};
            keys[kind + "_detail"] = aura ? std::set<std::string>{"{0}", "{1}"} : std::set<std::string>{"{0}"};
        }
    // Added by hand because its key has no level and its detail text no placeholder, unlike those
    // made in the loop.
    keys["RockTower_name"] = {};
    keys["RockTower_detail"] = {};
    return keys;
}

}  // namespace

TEST(TextTables, BothLanguagesParseAndAgreeOnKeys) {
    Log::SetQuiet(true);
    // Emptied first, so whatever Recent() holds below comes from parsing these two tables.
    Log::Clear();
    auto english = LoadShipped("English");
    auto chinese = LoadShipped("Chinese");
    EXPECT_TRUE(Log::Recent().empty()) << "repeated key: " << Log::Recent().front();

    std::set<std::string> en_keys, zh_keys;
    for (auto& [k, v] : english) en_keys.insert(k);
    for (auto& [k, v] : chinese) zh_keys.insert(k);
    EXPECT_EQ(en_keys, zh_keys);
    // Checking English is enough, since the line above already requires the Chinese keys to be the
    // same. Extra keys in the tables are allowed.
    for (auto& [key, placeholders] : ExpectedKeys()) EXPECT_TRUE(en_keys.count(key)) << key;
}

TEST(TextTables, FormatTextsCarryTheirCallersPlaceholders) {
    // Matches a whole {...} group first and a lone brace otherwise. A text with "{0" therefore
    // yields "{", which no expected set contains, so a broken placeholder fails instead of going
    // unnoticed.
    const std::regex brace(R"(\{[^}]*\}|[{}])");
    auto expected = ExpectedKeys();
    for (const char* language : {"English", "Chinese"}) {
        for (auto& [key, text] : LoadShipped(language)) {
            std::set<std::string> found;
            for (auto it = std::sregex_iterator(text.begin(), text.end(), brace); it != std::sregex_iterator(); ++it)
                found.insert(it->str());
            auto want = expected.find(key);
            // A key that is not in the expected list must have no braces at all, so a new format
            // text has to be added there too.
            EXPECT_EQ(found, want == expected.end() ? std::set<std::string>{} : want->second) << language << " " << key;
            EXPECT_EQ(text.find('\n'), std::string::npos) << key;  // line breaks are written as backslash-n
        }
    }
}
