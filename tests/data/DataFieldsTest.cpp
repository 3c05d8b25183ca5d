// The readers of assets/data share one colour parser and one error style: a fault names the
// entry, and loading names the file in front of it.
#include "data/CardData.h"
#include "data/DataFields.h"
#include "data/GameData.h"
#include "data/LevelLayouts.h"
#include "data/MixedWavesSchedule.h"
#include "data/TowerData.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <functional>

namespace td {
namespace {

using nlohmann::json;

// Feeds good and damaged values to the colour parser, the field readers and the file loaders, and
// checks both the result and the wording of the error. Faults travel upwards: a reader fills in an
// error that names the entry, and the loader puts the file name before it and the fallback after
// it in one log line. A refused value or file must leave the old data as it was. The loading tests
// read the shared log, so they clear it before each check.
TEST(DataFields, ParseColorReadsHexWithOptionalAlpha) {
    EXPECT_EQ(ParseColor("#ff0000"), Color(1, 0, 0, 1));
    EXPECT_EQ(ParseColor("#00FF00"), Color(0, 1, 0, 1));
    auto half = ParseColor("#00ff0080");
    ASSERT_TRUE(half);
    // The alpha digits 80 are 128, and the scale is 255 rather than 256, so the result is about
    // 0.502.
    EXPECT_NEAR(half->a, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(half->g, 1.0f, 1e-6f);
    // These cover a missing #, wrong lengths, and digits that are not hexadecimal. "#ff 000" has
    // the right length of seven, so only the check of each character can refuse it.
    for (const char* bad : {"", "ff0000", "#ff00", "#gg0000", "#ff0000f", "#ff0000ff00", "#ff 000"})
        EXPECT_FALSE(ParseColor(bad)) << bad;
}

TEST(DataFields, ColourReadsNameTheEntryAndKeepTheOldValue) {
    struct Case {
        const char* value;
        const char* named;
    } const cases[] = {
        {R"("#12345")", "ui.coin: expected a colour"},
        {"12", "ui.coin: expected a colour"},
        {"null", "ui.coin: expected a colour"},
    };
    for (const Case& c : cases) {
        // An unusual starting colour, so that a reader that wrote a default or a half-read value
        // before failing would be noticed.
        Color kept(0.1f, 0.2f, 0.3f, 1);
        std::string error;
        EXPECT_FALSE(ReadColor(json::parse(c.value), "ui.coin", kept, error)) << c.value;
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
        EXPECT_EQ(kept, Color(0.1f, 0.2f, 0.3f, 1));
    }
    std::vector<Color> list{Color::White()};
    std::string error;
    // The first entry is valid, so the fault must carry index 1: positions count from 0.
    EXPECT_FALSE(ReadColors(json::parse(R"(["#ffffff", "red"])"), "floor.flowers", list, error));
    EXPECT_NE(error.find("floor.flowers[1]"), std::string::npos) << error;
    EXPECT_FALSE(ReadColors(json::parse("[]"), "floor.flowers", list, error));
    EXPECT_NE(error.find("floor.flowers: expected a list of colours"), std::string::npos) << error;
    // Neither refusal touched the list: it was not emptied by the empty array, nor extended by the
    // valid first entry.
    EXPECT_EQ(list.size(), 1u);
}

// Each reader refuses a damaged text and names the entry at fault.
TEST(DataFields, EveryReaderNamesTheFaultyEntry) {
    using Reader = std::function<bool(const std::string&, std::string&)>;
    // A fresh target for each call keeps one case's data from reaching the next. The three lambdas
    // give readers of different shapes one signature, so a single table can drive them.
    const Reader monsters = [](const std::string& t, std::string& e) { GameData d; return d.ApplyMonsters(t, e); };
    const Reader towers = [](const std::string& t, std::string& e) { TowerData d; return d.Apply(t, e); };
    const Reader cards = [](const std::string& t, std::string& e) { return CardData::Parse(t, e).has_value(); };
    struct Case {
        const char* file;
        const Reader& read;
        const char* text;
        const char* named;
    } const cases[] = {
        {"monsters", monsters, R"({"defaults": {"base_hp": 0.5}})", "defaults.base_hp: expected a number of at least 1"},
        {"monsters", monsters, R"({"defaults": {"death_delay": "soon"}})", "defaults.death_delay"},
        {"monsters", monsters, R"({"defaults": 3})", "defaults: expected an object"},
        {"monsters", monsters, "[1]", "not a JSON object"},
        {"towers", towers, R"({"AcidTower1": {"base_attack": -1}})", "AcidTower1.base_attack"},
        {"towers", towers, R"({"AcidTower1": {"shell": {"spin": 2}}})", "AcidTower1.shell.spin: not a shell value"},
        {"towers", towers, R"({"DragonTower1": {}})", "DragonTower1: not a tower kind"},
        {"cards", cards, R"({"tabs": {"start1": ["AcidTower2"]}})", "tabs.start1[0]"},
        {"cards", cards, "{ not json", "not a JSON object"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(c.read(c.text, error)) << c.file << ": " << c.text;
        // The expected text may be just a part of the message, so a case can name only the entry
        // and leave the rest of the wording free.
        EXPECT_NE(error.find(c.named), std::string::npos) << c.file << ": " << error;
    }
    // A refused file changes nothing.
    GameData data;
    std::string error;
    // A base_hp of 40 is acceptable by itself, but the negative armour refuses the whole text, so
    // the 40 must not stay behind.
    ASSERT_FALSE(data.ApplyMonsters(R"({"defaults": {"base_hp": 40, "base_armor": -2}})", error));
    EXPECT_EQ(data.monster_defaults.base_hp, MonsterDefaults{}.base_hp);
}

TEST(DataFields, LoadingNamesTheFileOnceAndFallsBack) {
    Log::SetQuiet(true);
    Log::Clear();
    bool applied = false;
    // The callback would accept anything, so the flag shows that it is not called at all when the
    // file is missing.
    EXPECT_FALSE(LoadDataFile("no_such_table", "using the built-in values", [&](const std::string&, std::string&) {
        applied = true;
        return true;
    }));
    EXPECT_FALSE(applied);
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_EQ(Log::Recent()[0], "game data: assets/data/no_such_table.json is missing; using the built-in values");

    Log::Clear();
    // The towers file does exist, so here the callback runs, and its error text ends up between
    // the file name and the fallback.
    EXPECT_FALSE(LoadDataFile("towers", "using the built-in tower values", [](const std::string&, std::string& error) {
        error = "AcidTower1.base_attack: expected a number of at least 0";
        return false;
    }));
    ASSERT_EQ(Log::Recent().size(), 1u);
    EXPECT_EQ(Log::Recent()[0],
              "game data: assets/data/towers.json: AcidTower1.base_attack: expected a number of at least 0; using the built-in tower values");
    Log::Clear();
}

// The shipped files read cleanly.
TEST(DataFields, ShippedFilesReadCleanly) {
    Log::SetQuiet(true);
    Log::Clear();
    GameData::Load();
    TowerData::Load();
    CardData::Load();
    MixedWavesSchedule::Load();
    EXPECT_EQ(LevelLayouts::Load().size(), 10u);
    // Only lines with the data loaders' prefix count as failures; other messages may be in the
    // log.
    for (const std::string& line : Log::Recent()) EXPECT_EQ(line.find("game data:"), std::string::npos) << line;
    Log::Clear();
}

}  // namespace
}  // namespace td
