// The language service: lookups and markers, the first-start choice, switching with fallback to
// English, change handlers and fonts.
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/Resources.h"
#include "engine/World.h"
#include "language/LocalizationService.h"
#include "TempAssets.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace td;

namespace {

// Covers the service from table parsing to lookup. The constructor gives each test empty in-memory
// Prefs and a cleared, quiet Log, so neither a stored choice nor an old message leaks in. A test
// then writes its tables through assets, stores a language under "localization" if it wants one,
// and only then adds the service, because the results are read straight after with no frame
// stepped. SetLocalization later swaps the table and runs the OnChangeLocalization handlers.
class Language : public ::testing::Test {
protected:
    Language() {
        Prefs::OpenInMemory();
        Log::SetQuiet(true);
        Log::Clear();
    }
    LocalizationService* Make() {
        return world.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
    }
    // Declared before world and so destroyed after it: the service goes while its assets folder is
    // still the current one.
    TempAssets assets;
    World world;
};

}  // namespace

TEST_F(Language, LookupsAndMarkers) {
    // The second row is quoted because its text holds a comma. {0} comes back as written, since
    // GetTextByKey does not fill placeholders.
    assets.Table("English", "Key,Text\nPrompt,Notice\nmax_tower_tip,\"At most {0}, sorry\"\n");
    Prefs::SetString("localization", "English");
    LocalizationService* lang = Make();
    EXPECT_EQ(lang->GetTextByKey("Prompt"), "Notice");
    EXPECT_EQ(lang->GetTextByKey("max_tower_tip"), "At most {0}, sorry");
    EXPECT_EQ(lang->GetTextByKey(""), "[EMPTY]");
    EXPECT_EQ(lang->GetTextByKey("Nope"), "[ERROR KEY Nope]");
}

TEST_F(Language, RepeatedKeysKeepTheFirstTextAndAreLogged) {
    // Row a has two texts, so its second one counts as a repeat of a within the same row; b
    // repeats over two rows. The row with an empty key and the row d with no text give no entry.
    auto table = LocalizationService::ParseTable("Key,Text\na,first,second\nb,x\nb,y\n,orphan\nc,,late\nd\n");
    EXPECT_EQ(table.at("a"), "first");
    EXPECT_EQ(table.at("b"), "x");
    EXPECT_EQ(table.at("c"), "late");  // the first non-empty cell after the key
    EXPECT_EQ(table.count("d"), 0u);
    EXPECT_EQ(table.count(""), 0u);
    EXPECT_EQ(table.count("Key"), 0u);  // the header row
    // The whole list is compared, so the skipped empty cell of c, the orphan text and the bare d
    // must log nothing.
    EXPECT_EQ(Log::Recent(), (std::vector<std::string>{"Key a already exist", "Key b already exist"}));
}

TEST_F(Language, StoredChoiceWinsOverTheSystemLanguage) {
    assets.Table("English", "Key,Text\nPrompt,Notice\n");
    assets.Table("Chinese", "Key,Text\nPrompt,提示\n");
    Prefs::SetString("localization", "Chinese");
    LocalizationService* lang = Make();
    EXPECT_EQ(lang->Localization(), "Chinese");
    EXPECT_EQ(lang->GetTextByKey("Prompt"), "提示");
    EXPECT_EQ(LocalizationService::LocalizationFilePath(), "Localization/Chinese");
}

// With no stored choice the system language decides, and the result is stored.
TEST_F(Language, FirstStartTakesTheSystemLanguage) {
    assets.Table("English", "Key,Text\n");
    assets.Table("Chinese", "Key,Text\n");
    struct Case {
        const char* locale;
        const char* language;
    };
    // Japanese is a language the service can be set to, but a Japanese system still starts in
    // English; of these locales only the zh one picks another table.
    const Case cases[] = {{"zh_CN.UTF-8", "Chinese"}, {"en_GB.UTF-8", "English"}, {"ja_JP.UTF-8", "English"}};
    std::string saved[3];
    const char* vars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    // Copied into strings because the pointers from getenv may not outlive the setenv calls below.
    // LC_ALL and LC_MESSAGES are then cleared, as by convention they outrank LANG, the one
    // variable the cases set.
    for (int i = 0; i < 3; ++i) saved[i] = std::getenv(vars[i]) ? std::getenv(vars[i]) : "";
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    for (const Case& c : cases) {
        World w;
        // The pass before stored its result, and a stored choice beats the locale, so without
        // fresh Prefs the second case would still read Chinese.
        Prefs::OpenInMemory();
        ::setenv("LANG", c.locale, 1);
        auto* lang = w.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        EXPECT_EQ(lang->Localization(), c.language) << c.locale;
        EXPECT_EQ(Prefs::GetString("localization"), c.language) << c.locale;
    }
    // The environment belongs to the whole process, so later tests would see the last locale. The
    // loop uses EXPECT, not ASSERT, so a failed case still gets here.
    for (int i = 0; i < 3; ++i) {
        if (saved[i].empty())
            ::unsetenv(vars[i]);
        else
            ::setenv(vars[i], saved[i].c_str(), 1);
    }
}

TEST_F(Language, MissingTableFallsBackToEnglishAndHandlersRunOnce) {
    assets.Table("English", "Key,Text\nPrompt,Notice\n");
    Prefs::SetString("localization", "English");
    LocalizationService* lang = Make();
    std::vector<std::string> seen;
    lang->OnChangeLocalization.Add([&] { seen.push_back("first:" + lang->Localization()); });
    int second = lang->OnChangeLocalization.Add([&] { seen.push_back("second:" + lang->Localization()); });

    lang->SetLocalization("Chinese");  // no Chinese table here
    EXPECT_EQ(lang->Localization(), "English");
    EXPECT_EQ(lang->GetTextByKey("Prompt"), "Notice");
    EXPECT_EQ(Prefs::GetString("localization"), "English");
    // Both handlers report English, not Chinese: they run after the fallback has settled, once
    // each, in the order they were added.
    EXPECT_EQ(seen, (std::vector<std::string>{"first:English", "second:English"}));

    lang->OnChangeLocalization.Remove(second);
    lang->SetLocalization("Japanese");
    // Two entries from the first switch plus one from the handler that is left. Japanese has no
    // table either, so handlers run even when the language ends up the same.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Language, MissingEnglishTableLeavesEveryLookupAMarker) {
    Prefs::SetString("localization", "Chinese");
    LocalizationService* lang = Make();
    // Neither table exists. The name still falls back to English, with no texts behind it.
    EXPECT_EQ(lang->Localization(), "English");
    EXPECT_EQ(lang->GetTextByKey("Prompt"), "[ERROR KEY Prompt]");
}

TEST_F(Language, FontFollowsTheLanguage) {
    assets.Table("English", "Key,Text\n");
    // A header row alone gives no texts but counts as a table, which is enough to keep Japanese
    // from falling back to English.
    assets.Table("Japanese", "Key,Text\n");
    Prefs::SetString("localization", "English");
    LocalizationService* lang = Make();
    // Set after the service has started, so GetFont has to choose between the two fields when it
    // is called.
    lang->english_font = "en-font";
    lang->chinese_font = "zh-font";
    EXPECT_EQ(lang->GetFont(), "en-font");
    lang->SetLocalization("Japanese");
    EXPECT_EQ(lang->Localization(), "Japanese");
    EXPECT_EQ(lang->GetFont(), "zh-font");
}
