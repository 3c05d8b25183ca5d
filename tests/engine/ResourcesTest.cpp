#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace td;

namespace {
// A throw-away install root: bin/ for the executable, and helpers to lay asset trees in it.
struct TempRoot {
    std::string path;
    TempRoot() {
        char tpl[] = "/tmp/td-assets-XXXXXX";
        path = ::mkdtemp(tpl);
        ::mkdir((path + "/bin").c_str(), 0755);
    }
    ~TempRoot() { std::system(("rm -rf " + path).c_str()); }
    std::string Make(const std::string& dir, bool with_data = true) const {
        std::system(("mkdir -p " + path + "/" + dir + (with_data ? "/data" : "")).c_str());
        return path + "/" + dir;
    }
    void Remove(const std::string& dir) const { std::system(("rm -rf " + path + "/" + dir).c_str()); }
};

// Sets or clears TD_ASSETS for one test and puts back what was there.
struct AssetsVariable {
    std::string previous;
    bool had = false;
    AssetsVariable() {
        if (const char* v = std::getenv("TD_ASSETS")) had = true, previous = v;
    }
    ~AssetsVariable() { had ? ::setenv("TD_ASSETS", previous.c_str(), 1) : ::unsetenv("TD_ASSETS"); }
    void Set(const std::string& dir) { ::setenv("TD_ASSETS", dir.c_str(), 1); }
    void Clear() { ::unsetenv("TD_ASSETS"); }
};

std::string Found(const TempRoot& root) {
    return Resources::FindAssetsDirectory(Resources::AssetsSearchPath(root.path + "/bin"));
}
}  // namespace

// With every place holding data, the first wins; taking each away in turn falls to the next.
TEST(Resources, AssetsAreLookedForInAFixedOrder) {
    TempRoot root;
    AssetsVariable env;
    env.Set(root.Make("custom"));
    const std::string installed = root.Make("share/towerdefense/assets");
    const std::string beside = root.Make("bin/assets");

    EXPECT_EQ(Found(root), root.path + "/custom");
    env.Clear();
    EXPECT_EQ(Found(root), installed);
    root.Remove("share");
    EXPECT_EQ(Found(root), beside);
    root.Remove("bin/assets");
    EXPECT_EQ(Found(root), TD_SOURCE_ASSETS);  // this test runs from a build of the source tree

    // One folder reached two ways is tried, and named in the missing-data message, once.
    env.Set(installed);
    auto path = Resources::AssetsSearchPath(root.path + "/bin");
    EXPECT_EQ(std::count(path.begin(), path.end(), installed), 1);
    EXPECT_EQ(path.front(), installed);
}

// A folder that exists but holds no game data (an empty or half-removed install, a mistyped
// TD_ASSETS) is passed over rather than chosen; nothing usable gives "".
TEST(Resources, FoldersWithoutGameDataArePassedOver) {
    TempRoot root;
    AssetsVariable env;
    env.Set(root.Make("not-assets", false));
    root.Make("share/towerdefense/assets", false);
    const std::string beside = root.Make("bin/assets");
    EXPECT_EQ(Found(root), beside);

    EXPECT_EQ(Resources::FindAssetsDirectory({root.path + "/not-assets", root.path + "/nowhere"}), "");
    EXPECT_EQ(Resources::FindAssetsDirectory({}), "");
}
