// The encrypted save record: cipher, stored form, first start, unreadable values and the
// language it carries.
#include "core/GameState.h"
#include "core/SaveCipher.h"
#include "core/SaveSettings.h"
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"
#include "engine/World.h"
#include "language/LocalizationService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>
#include <cstdlib>
#include <optional>

using namespace td;

namespace {

// A new record with language "ch", exactly as stored (member order is part of the format).
const char* const kFreshJson =
    R"({"gem":400,"sound_bg_volume":0.3,"sound_effect_volume":0.5,"Hammer1":true,"Hammer2":true,"Hammer3":true,)"
    R"("Tow_Acid1":true,"Tow_Acid2":false,"Tow_Acid3":false,"Tow_Crossbow1":true,"Tow_Crossbow2":false,)"
    R"("Tow_Crossbow3":false,"Tow_Crystal1":true,"Tow_Crystal2":false,"Tow_Crystal3":false,"Tow_Gatling1":true,)"
    R"("Tow_Gatling2":false,"Tow_Gatling3":false,"Tow_Gauss1":true,"Tow_Gauss2":false,"Tow_Gauss3":false,)"
    R"("Tow_Mine1":true,"Tow_Mine2":false,"Tow_Mine3":false,"Tow_Mortar1":true,"Tow_Mortar2":false,)"
    R"("Tow_Mortar3":false,"Tow_Plasma1":true,"Tow_Plasma2":false,"Tow_Plasma3":false,"Tow_Radar1":true,)"
    R"("Tow_Radar2":false,"Tow_Radar3":false,"Tow_Rock":true,"Tow_Rocket1":true,"Tow_Rocket2":false,)"
    R"("Tow_Rocket3":false,"Tow_Tesla1":true,"Tow_Tesla2":false,"Tow_Tesla3":false,"checkpoint1":true,)"
    R"("checkpoint2":false,"checkpoint3":false,"checkpoint4":false,"checkpoint5":false,"checkpoint6":false,)"
    R"("checkpoint7":false,"checkpoint8":false,"checkpoint9":false,"checkpoint10":true,"language":"ch"})";

// Reads bytes as unsigned, since a negative char would index outside the digit table. The byte
// 0xAB gives 'a' (high four bits) and then 'b'.
std::string Hex(const std::string& bytes) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) out += {digits[c >> 4], digits[c & 15]};
    return out;
}

bool Logged(const std::string& prefix) {
    const auto& lines = Log::Recent();
    // rfind with start position 0 can match only at the beginning, so this is a starts-with test.
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; });
}

// The key is the MD5 text of the device identifier, 32 hex characters. Records are therefore bound
// to a device, and one written elsewhere cannot be read here.
std::string DeviceKey() { return GameState::GetMD5(Device::UniqueIdentifier()); }

// The system language the game sees, for as long as this lives.
struct SystemLocale {
    static constexpr const char* kVars[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
    std::optional<std::string> saved[3];
    explicit SystemLocale(const char* locale) {
        // A variable that was not set stays nullopt, so the destructor can remove it again instead
        // of leaving it set to an empty string.
        for (int i = 0; i < 3; ++i)
            if (const char* v = std::getenv(kVars[i])) saved[i] = v;
        Set(locale);
    }
    // LC_ALL takes precedence over the other two variables, so setting it alone decides the
    // locale. Calling this again does not touch the saved values, so the destructor still restores
    // what was there at the start.
    void Set(const char* locale) { ::setenv("LC_ALL", locale, 1); }
    ~SystemLocale() {
        for (int i = 0; i < 3; ++i) {
            if (saved[i])
                ::setenv(kVars[i], saved[i]->c_str(), 1);
            else
                ::unsetenv(kVars[i]);
        }
    }
};

// An in-memory store, made before any service, and the start-up order of the game, on a
// Chinese system unless a test says otherwise.
class SaveRecord : public ::testing::Test {
protected:
    // This body runs after world has been built, which is early enough because no service exists
    // until Boot. Log entries from an earlier test are dropped so that Logged sees this test's
    // lines alone.
    SaveRecord() {
        Prefs::OpenInMemory();
        Log::SetQuiet(true);
        Log::Clear();
    }
    // The language service comes first because GameState, as it starts, brings that service into
    // line with the record. Tests that need a stored record or preference must write it before
    // this call.
    void Boot() {
        lang = world.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        state = world.CreateObject("GameState")->AddComponent<GameState>();
    }
    // Stores `json` as this device would have written it.
    static void Store(const std::string& json) {
        // The key is static and is normally set by the service. Tests call Store before Boot, so
        // it has to be set here for Encrypt to use the right one.
        GameState::key = DeviceKey();
        Prefs::SetString("1", GameState::Encrypt(json));
    }
    static std::string StoredJson() {
        GameState::key = DeviceKey();
        // A record that cannot be decrypted comes back as a marker text, so a comparison fails
        // with a readable message.
        return GameState::Decrypt(Prefs::GetString("1")).value_or("<unreadable>");
    }

    // Declared before world, so the locale is in force while the services live and is restored
    // after they are gone.
    SystemLocale locale{"zh_CN.UTF-8"};
    World world;
    LocalizationService* lang = nullptr;
    GameState* state = nullptr;
};

}  // namespace

TEST(SaveCipher, KnownAnswers) {
    std::string key;
    for (int i = 0; i < 32; ++i) key += static_cast<char>(i);
    std::string plain;
    // The plaintext is 00, 11, 22 up to ff and the key 00 to 1f, the input of the published
    // AES-256 example.
    for (int i = 0; i < 16; ++i) plain += static_cast<char>(i * 0x11);
    auto cipher = SaveCipher::Base64Decode(SaveCipher::Encrypt(plain, key));
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32u);  // a full padding block follows a whole block
    // The first block must equal the result of plain AES on that block, so nothing may be mixed
    // into it beforehand. The second block is padding and is not compared.
    EXPECT_EQ(Hex(cipher->substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");  // AES-256 test vector

    EXPECT_EQ(SaveCipher::MD5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(SaveCipher::MD5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(SaveCipher::Base64Encode("Man"), "TWFu");
    EXPECT_EQ(SaveCipher::Base64Encode("Ma"), "TWE=");
    EXPECT_EQ(SaveCipher::Base64Encode("M"), "TQ==");
    EXPECT_EQ(SaveCipher::Base64Decode("TWE="), std::optional<std::string>("Ma"));
}

TEST(SaveCipher, RoundTripAndLengths) {
    GameState::key = GameState::GetMD5("some device");
    ASSERT_EQ(GameState::key.size(), 32u);
    struct Case {
        std::string text;
        size_t base64_length;
    };
    // Text is padded to the next multiple of 16 bytes, and a whole block gains another one. So 15
    // characters give 16 bytes and 24 base64 characters, while 16 give 32 bytes and 44. The
    // Chinese case is 23 bytes in UTF-8, hence 44. A length of 0 means it is not checked.
    const Case cases[] = {{"", 24}, {"a", 24}, {std::string(15, 'x'), 24}, {std::string(16, 'x'), 44},
                          {"语言：中文 \"ch\"\n{}", 44}, {kFreshJson, 0}};
    for (const Case& c : cases) {
        std::string enc = GameState::Encrypt(c.text);
        if (c.base64_length) {
            EXPECT_EQ(enc.size(), c.base64_length) << c.text;
        }
        EXPECT_EQ(enc.find('\n'), std::string::npos);
        EXPECT_EQ(GameState::Decrypt(enc), std::optional<std::string>(c.text));
        // The same text under the same key must give the same result; saving twice without a
        // change relies on this to leave the stored value as it was.
        EXPECT_EQ(GameState::Encrypt(c.text), enc);  // no per-write randomness
    }
}

TEST(SaveCipher, RefusesWhatItCannotRead) {
    GameState::key = GameState::GetMD5("device A");
    std::string other = SaveCipher::Encrypt("{\"gem\":5}", GameState::GetMD5("device B"));
    // One input for each way to fail: no text, a length that is no multiple of four, characters
    // outside the alphabet, padding in the middle, valid base64 whose 10 bytes are not a whole
    // block, and a well-formed record under another key.
    const std::string cases[] = {"", "abc", "@@@@", "QUJD=A==", SaveCipher::Base64Encode("ten bytes!"), other};
    for (const std::string& text : cases) {
        std::string why;
        EXPECT_EQ(GameState::Decrypt(text, &why), std::nullopt) << text;
        // A refusal must also give a reason.
        EXPECT_FALSE(why.empty()) << text;
    }
}

TEST_F(SaveRecord, FirstStartWritesAFreshRecordAtOnce) {
    Boot();
    EXPECT_EQ(state->saveJson, state->NewSaveJson());
    EXPECT_EQ(state->saveJson.gem, 400);
    EXPECT_TRUE(state->saveJson.checkpoint1 && state->saveJson.checkpoint10 && !state->saveJson.checkpoint2);
    EXPECT_EQ(state->saveJson.language, "ch");  // the system's language
    EXPECT_EQ(StoredJson(), kFreshJson);
    // The call to front() on an empty log does no harm here, since the message is built only when
    // the expectation fails.
    EXPECT_TRUE(Log::Recent().empty()) << "a first start is not damage: " << Log::Recent().front();
    EXPECT_FALSE(Prefs::HasKey("1.bak"));  // nothing was there to keep
    EXPECT_EQ(lang->Localization(), "Chinese");

    SaveJson fresh;
    // A plain SaveJson says "eng"; it is NewSaveJson that looks at the system. The Google channel
    // overrides that and gives "eng" even on this Chinese system.
    EXPECT_EQ(fresh.language, "eng");
    state->ad_channel = AdChannel::Google;
    EXPECT_EQ(state->NewSaveJson().language, "eng");
}

// A fresh record speaks the system's language, English where the game has no table for it;
// the language service and the record agree from the first frame.
TEST_F(SaveRecord, FirstStartTakesTheSystemLanguage) {
    struct Case {
        const char* locale;
        const char* record;
        const char* language;
    } const cases[] = {{"en_US.UTF-8", "eng", "English"}, {"zh_CN.UTF-8", "ch", "Chinese"},
                       {"de_DE.UTF-8", "eng", "English"}, {"C", "eng", "English"}};
    for (const Case& c : cases) {
        World w;
        // Each pass needs an empty store, or the record from the pass before would be loaded and
        // its language would win over the new locale.
        Prefs::OpenInMemory();
        locale.Set(c.locale);
        auto* l = w.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        GameState* gs = w.CreateObject("GameState")->AddComponent<GameState>();
        EXPECT_EQ(gs->saveJson.language, c.record) << c.locale;
        EXPECT_EQ(SaveJson::FromJson(StoredJson())->language, c.record) << c.locale;
        EXPECT_EQ(l->Localization(), c.language) << c.locale;
    }
}

TEST_F(SaveRecord, StoredRecordLoadsAndItsLanguageWins) {
    SaveJson saved;
    saved.gem = 1234;
    saved.checkpoint5 = true;
    saved.Tow_Gauss3 = true;
    // Has more digits than a short decimal form would keep. The comparison with the loaded record
    // is exact, so the number must survive the trip through JSON text unchanged.
    saved.sound_bg_volume = 0.123456789f;
    saved.language = "eng";
    Store(saved.ToJson());
    std::string before = Prefs::GetString("1");
    // Sets the separate language preference, and the system locale, against the record. The record
    // says "eng", so it must win over both and correct the preference.
    Prefs::SetString("localization", "Chinese");

    Boot();
    EXPECT_EQ(state->saveJson, saved);
    EXPECT_EQ(lang->Localization(), "English");
    EXPECT_EQ(Prefs::GetString("localization"), "English");
    // Loading a good record must not write it back.
    EXPECT_EQ(Prefs::GetString("1"), before);
    EXPECT_FALSE(Logged("存档异常,"));

    SaveJson out;
    EXPECT_TRUE(state->load(out));
    EXPECT_EQ(out, saved);
}

TEST_F(SaveRecord, LanguageChangesAreWrittenToTheRecord) {
    Boot();
    lang->SetLocalization("English");
    // No call to save() in this test: the change of language alone updates the record in memory
    // and in the store. The service says "English" and "Chinese" where the record says "eng" and
    // "ch".
    EXPECT_EQ(state->saveJson.language, "eng");
    EXPECT_EQ(SaveJson::FromJson(StoredJson())->language, "eng");
    lang->SetLocalization("Chinese");
    EXPECT_EQ(SaveJson::FromJson(StoredJson())->language, "ch");
}

TEST_F(SaveRecord, SavingTwiceStoresTheSameText) {
    Boot();
    state->save();
    std::string first = Prefs::GetString("1");
    state->save();
    EXPECT_EQ(Prefs::GetString("1"), first);
    state->saveJson.gem += 1;
    state->save();
    EXPECT_NE(Prefs::GetString("1"), first);
}

// Without a derived key there is nothing to encrypt with: the stored record must stay.
TEST_F(SaveRecord, SavingWithoutAKeyKeepsTheStoredRecord) {
    Boot();
    std::string stored = Prefs::GetString("1");
    // Cleared after Boot, which derives the key. The changed gem count makes sure that a write,
    // had it happened, would alter the stored text.
    GameState::key.clear();
    state->saveJson.gem = 1;
    state->save();
    EXPECT_EQ(Prefs::GetString("1"), stored);
    EXPECT_TRUE(Logged("save record not written"));
}

// Another device's record, damaged JSON and non-object JSON are all unreadable: the value is
// kept under "1.bak", logged, and replaced by a fresh record.
TEST_F(SaveRecord, UnreadableValueIsKeptAsBackupAndReplaced) {
    const std::string other_key = GameState::GetMD5("another device");
    // Must come before the array, whose GameState::Encrypt entries use this static key as they are
    // built. The first entry passes its own key instead.
    GameState::key = DeviceKey();
    const std::string cases[] = {
        SaveCipher::Encrypt(R"({"gem":9999})", other_key),
        GameState::Encrypt("{\"gem\": 12"),
        GameState::Encrypt("[1, 2, 3]"),
        GameState::Encrypt("\"just text\""),
        "this is not base64 at all",
    };
    for (const std::string& stored : cases) {
        World w;
        Log::Clear();
        Prefs::OpenInMemory();
        Prefs::SetString("1", stored);
        w.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        GameState* gs = w.CreateObject("GameState")->AddComponent<GameState>();
        EXPECT_EQ(Prefs::GetString("1.bak"), stored);
        EXPECT_TRUE(Logged("存档异常,")) << stored;
        // Exactly one line may name the backup, which is why the log is cleared at the start of
        // each pass.
        EXPECT_EQ(std::count_if(Log::Recent().begin(), Log::Recent().end(),
                                [](const std::string& l) { return l.find("1.bak") != std::string::npos; }),
                  1);
        EXPECT_EQ(gs->saveJson, gs->NewSaveJson());
        EXPECT_EQ(StoredJson(), kFreshJson);

        SaveJson out;
        // The service has already replaced the value, so it is put back to try load() alone. That
        // returns false and empties the entry, but leaves writing the fresh record to its caller.
        Prefs::SetString("1", stored);
        EXPECT_FALSE(gs->load(out));
        EXPECT_EQ(Prefs::GetString("1"), "");  // cleared; the caller writes the fresh record
    }
}

// Damage that comes again never costs the earlier backup: every distinct unreadable value gets
// a key of its own, the same value is kept once, and when every key is taken the old ones stay.
TEST_F(SaveRecord, EveryDistinctUnreadableValueIsKeptOnce) {
    const std::string damaged[] = {"first damage", "second damage", "first damage", "third", "fourth", "fifth",
                                   "sixth"};
    for (const std::string& stored : damaged) {
        World w;
        // The store is not reopened between passes, so backups pile up. The first two values take
        // the first two keys, the repeated one adds nothing, and "third" to "fifth" fill the
        // remaining three. "sixth" finds no free key, so it is logged and not kept.
        Prefs::SetString("1", stored);
        w.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        w.CreateObject("GameState")->AddComponent<GameState>();
    }
    const std::vector<std::string> kept = {"first damage", "second damage", "third", "fourth", "fifth"};
    // If the number of backup keys changes, the list of damaged values must change with it, or the
    // case without room is no longer reached.
    ASSERT_EQ(SaveSettings::kBackupGenerations, kept.size());
    for (size_t i = 0; i < kept.size(); ++i) EXPECT_EQ(Prefs::GetString(SaveSettings::BackupKey(i)), kept[i]) << i;
    EXPECT_EQ(SaveSettings::BackupKey(0), "1.bak");
    EXPECT_FALSE(Prefs::HasKey(SaveSettings::BackupKey(kept.size())));
    EXPECT_TRUE(Logged("no room to keep the unreadable save record"));
}

// A value that is not text at all in the preference file is unreadable too, and kept.
TEST_F(SaveRecord, NonTextValueInThePreferenceFileIsKept) {
    // A writable array, because mkdtemp replaces the X characters in place.
    char dir[] = "/tmp/td-record-XXXXXX";
    ASSERT_NE(::mkdtemp(dir), nullptr);
    const std::string file = std::string(dir) + "/prefs.json";
    for (const char* value : {"5", "{\"gem\":9999}", "[1,2]"}) {
        SCOPED_TRACE(value);
        {
            // Rewriting the whole file also removes the backup of the previous pass, so each value
            // finds the first key free.
            FILE* f = std::fopen(file.c_str(), "w");
            ASSERT_NE(f, nullptr);
            std::fprintf(f, "{\"1\": %s, \"localization\": \"English\"}", value);
            std::fclose(f);
        }
        Prefs::Open(file);
        World w;
        w.CreateObject("LocalizationService")->AddComponent<LocalizationService>();
        GameState* gs = w.CreateObject("GameState")->AddComponent<GameState>();
        // The backup holds the value's JSON text. An object that looks like a record is not
        // accepted as one either: the gem count is the fresh 400 and not 9999.
        EXPECT_EQ(Prefs::GetString("1.bak"), value);
        EXPECT_EQ(gs->saveJson.gem, 400);
        // Opening the file again drops what is held in memory, so the next line reads what was
        // really written.
        Prefs::Open(file);
        EXPECT_EQ(Prefs::GetString("1.bak"), value) << "the backup is on disk";
    }
    // Moves the store off the file before its directory is deleted, so later tests do not write
    // there.
    Prefs::OpenInMemory();
    std::system((std::string("rm -rf ") + dir).c_str());
}

TEST_F(SaveRecord, MissingMembersTakeNewValuesAndUnknownOnesAreIgnored) {
    // Covers an unknown member, a text where a bool belongs and a whole number where a float
    // belongs. The text is ignored and Tow_Acid2 keeps its default of false; the whole number is
    // accepted as 1.0.
    Store(R"({"extra":{"x":1},"gem":77,"Tow_Acid2":"yes","checkpoint3":true,"sound_effect_volume":1})");
    Boot();
    SaveJson want;  // "New" values, language "eng" included
    want.gem = 77;
    want.checkpoint3 = true;
    want.sound_effect_volume = 1.0f;
    EXPECT_EQ(state->saveJson, want);
    // Gaps and odd members do not make a record unreadable, so no backup is made. The missing
    // language becomes "eng" although the system is Chinese.
    EXPECT_FALSE(Prefs::HasKey("1.bak"));
    EXPECT_EQ(lang->Localization(), "English");
}

TEST_F(SaveRecord, EmptyDecryptedTextGivesAFreshRecordWithoutBackup) {
    // Decrypts without error to an empty text, unlike the damaged values above. It is treated like
    // a first start: a fresh record and nothing to back up.
    Store("");
    Boot();
    EXPECT_EQ(state->saveJson, state->NewSaveJson());
    EXPECT_FALSE(Prefs::HasKey("1.bak"));
    EXPECT_EQ(StoredJson(), kFreshJson);
}

TEST_F(SaveRecord, DuplicateServiceLeavesRecordAndInstanceAlone) {
    Boot();
    // A gem count other than the fresh 400, saved before the second service appears, so a fresh
    // record written over it or loaded in its place would show.
    state->saveJson.gem = 5;
    state->save();
    std::string stored = Prefs::GetString("1");
    world.CreateObject("GameState2")->AddComponent<GameState>();
    // Gives the duplicate a frame to run in before the first service and its record are checked.
    world.Step(1.0f / 60);
    EXPECT_EQ(GameState::Instance.get(), state);
    EXPECT_EQ(Prefs::GetString("1"), stored);
    EXPECT_EQ(state->saveJson.gem, 5);
}
