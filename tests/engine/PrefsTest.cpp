/*
 * Checks that stored preferences survive restarts, killed writers, failed writes and damaged
 * files, and that the device reports its language and data directory as expected. Each preferences
 * test works on a file in its own temporary directory, and opening that file again plays the part
 * of a restart, since values then come from disk. The store and the log are shared by the whole
 * process, so a test opens its own file first and clears the log before counting entries.
 */
#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace td;

namespace {
struct TempDir {
    std::string path;
    TempDir() {
        // mkdtemp writes the final name over the X's, so this must be a writable array and not a
        // pointer to a literal.
        char tpl[] = "/tmp/td-prefs-XXXXXX";
        path = ::mkdtemp(tpl);
    }
    // Write permission is restored first, because rm cannot empty a directory that its owner may
    // not write to.
    ~TempDir() { std::system(("chmod -R u+w " + path + " && rm -rf " + path).c_str()); }
};
}  // namespace

TEST(Prefs, AbsentKeyIsEmptyAndValuesPersist) {
    TempDir dir;
    std::string file = dir.path + "/prefs.json";
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("1"), "");
    EXPECT_FALSE(Prefs::HasKey("1"));
    // The quotes and the newline must be escaped in the JSON file and come back unchanged.
    Prefs::SetString("1", "c2VjcmV0\"quoted\"\n");
    Prefs::SetString("localization", "Chinese");
    Prefs::Open(file);  // as at the next start
    EXPECT_EQ(Prefs::GetString("1"), "c2VjcmV0\"quoted\"\n");
    EXPECT_EQ(Prefs::GetString("localization"), "Chinese");
    Prefs::DeleteKey("1");
    Prefs::Open(file);
    EXPECT_FALSE(Prefs::HasKey("1"));
}

// A writer killed at any moment leaves either the old store or the new one, never a torn file.
TEST(Prefs, SurvivesAWriterKilledMidWrite) {
    TempDir dir;
    std::string file = dir.path + "/prefs.json";
    Prefs::Open(file);
    Prefs::SetString("1", "first");
    for (int attempt = 0; attempt < 5; ++attempt) {
        pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // The child never leaves this branch: it writes until the parent kills it, after 20 ms
            // on the first attempt and 80 ms on the fifth.
            Prefs::Open(file);
            std::string big(4 << 20, 'x');  // large, so the kill lands inside a write
            for (int i = 0;; ++i) Prefs::SetString("1", big + std::to_string(i));
        }
        ::usleep(20000 + attempt * 15000);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        Log::SetQuiet(true);
        Log::Clear();
        Prefs::Open(file);
        Log::SetQuiet(false);
        std::string v = Prefs::GetString("1");
        // "first" remains if no write was completed. Otherwise the value is 4 MiB of x plus at
        // least one digit, hence longer than 4 << 20; it may also come from an earlier attempt.
        EXPECT_TRUE(v == "first" || (v.size() > (4u << 20) && v.compare(0, 4, "xxxx") == 0)) << v.substr(0, 20);
        EXPECT_TRUE(Log::Recent().empty()) << "store was unreadable after a kill";
    }
}

TEST(Prefs, FailedWriteKeepsValuesInMemoryAndOldFileIntact) {
    TempDir dir;
    std::string file = dir.path + "/prefs.json";
    Prefs::Open(file);
    Prefs::SetString("1", "saved");
    // A directory where the temporary file must go: every write fails, even for root.
    ::mkdir((file + ".tmp").c_str(), 0700);
    Log::SetQuiet(true);
    Log::Clear();
    Prefs::SetString("1", "newer");
    Prefs::SetString("2", "also");
    Log::SetQuiet(false);
    EXPECT_FALSE(Prefs::Writable());
    EXPECT_EQ(Prefs::GetString("1"), "newer");
    EXPECT_EQ(Log::Recent().size(), 1u);  // said once
    ::rmdir((file + ".tmp").c_str());
    // Reopening drops the values held in memory and shows what the disk kept.
    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("1"), "saved");
}

TEST(Prefs, DamagedStoreIsSetAsideAndStartsEmpty) {
    TempDir dir;
    std::string file = dir.path + "/prefs.json";
    ASSERT_TRUE(WriteFileAtomic(file, "{\"1\": \"abc\", broken"));
    Log::SetQuiet(true);
    Log::Clear();
    Prefs::Open(file);
    Log::SetQuiet(false);
    EXPECT_EQ(Prefs::GetString("1"), "");
    EXPECT_EQ(Log::Recent().size(), 1u);
    // The damaged text is kept byte for byte under another name, so it can still be recovered.
    std::string kept;
    EXPECT_TRUE(ReadFile(file + ".bad", kept));
    EXPECT_EQ(kept, "{\"1\": \"abc\", broken");
}

TEST(Device, LanguageFromLocale) {
    struct Case {
        const char* locale;
        const char* language;
    } cases[] = {{"zh_CN.UTF-8", "Chinese"}, {"zh_TW", "Chinese"}, {"en_US.UTF-8", "English"},
                 {"C", "English"},           {"POSIX", "English"}, {"fr_FR.UTF-8", "French"},
                 {"de_DE@euro", "German"},   {"xx_YY", "Unknown"}};
    // Encoding and modifier suffixes do not matter, and an unlisted language gives "Unknown".
    for (auto& c : cases) EXPECT_EQ(Device::LanguageOfLocale(c.locale), c.language) << c.locale;
}

TEST(Device, DataDirectoryFollowsXdg) {
    TempDir dir;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
    // tells whether the variable was set.
    std::string saved = old ? old : "";
    ::setenv("XDG_DATA_HOME", dir.path.c_str(), 1);
    Device::ResetForTesting();
    EXPECT_EQ(Device::DataDirectory(), dir.path + "/towerdefense");
    struct stat st {};
    EXPECT_EQ(::stat(Device::DataDirectory().c_str(), &st), 0);
    EXPECT_FALSE(Device::UniqueIdentifier().empty());
    EXPECT_EQ(Device::UniqueIdentifier(), Device::UniqueIdentifier());
    if (old)
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    Device::ResetForTesting();
}
