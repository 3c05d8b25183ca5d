// The palette file reads completely; a damaged one is refused with the entry named.
#include "engine/Resources.h"
#include "data/Palette.h"

#include <gtest/gtest.h>

namespace td {
namespace {

// Gives the tests the text of the shipped palette, or an empty string when it cannot be loaded.
// One test parses it whole and checks that its parts are filled; another damages one place at a
// time and expects the parser to name the entry at fault. A third checks the mapping from tower
// numbers to family names, which needs no file.
std::string ShippedText() {
    auto text = Resources::LoadText("data/palette");
    return text ? *text : std::string();
}

TEST(Palette, ShippedFileHasEveryEntry) {
    std::string error;
    auto p = Palette::Parse(ShippedText(), error);
    ASSERT_TRUE(p) << error;
    EXPECT_EQ(p->families.size(), 12u);
    // One number from each of the twelve families, matching the count above.
    for (int def : {9, 12, 15, 18, 21, 24, 27, 30, 36, 100, 103, 106}) EXPECT_FALSE(Palette::FamilyName(def).empty()) << def;
    // Star grades read apart from each other.
    for (size_t i = 1; i < 5; ++i) EXPECT_NE(p->stars[i].color, p->stars[i - 1].color);
    EXPECT_FALSE(p->floor.flowers.empty());
    EXPECT_GE(p->monsters.bear.size(), 3u);
}

TEST(Palette, FamilyNameCoversEveryTierAndNothingElse) {
    struct Case {
        int def;
        const char* name;
    };
    // Later tiers share the family's name, so 14 is still crossbow. Rock has the single number
    // 106, and 107 already belongs to no family; such numbers give an empty name.
    for (Case c : {Case{9, "acid"}, {11, "acid"}, {14, "crossbow"}, {20, "gatling"}, {23, "mine"}, {38, "rocket"}, {102, "radar"},
                   {105, "crystal"}, {106, "rock"}, {0, ""}, {34, ""}, {107, ""}, {255, ""}})
        EXPECT_EQ(Palette::FamilyName(c.def), c.name) << c.def;
}

TEST(Palette, DamagedFilesNameTheFaultyEntry) {
    std::string shipped = ShippedText();
    ASSERT_FALSE(shipped.empty());
    struct Case {
        std::string from, to, named;
    };
    // In order: a colour one digit short, a renamed key that leaves its family missing, a number
    // in place of a colour, a number pushed in at the front of a list, and one grade too many.
    const Case cases[] = {
        {"\"body\": \"#7ccf5a\"", "\"body\": \"#7ccf5\"", "families.acid.body"},
        {"\"crossbow\":", "\"crossbowx\":", "families.crossbow"},
        {"\"delete\":  \"#ff5a4a99\"", "\"delete\":  12", "highlight.delete"},
        {"\"flowers\":     [", "\"flowers\":     [3, ", "floor.flowers[0]"},
        {"{\"color\": \"#f2f2f2\"", "{}, {\"color\": \"#f2f2f2\"", "stars"},  // a sixth grade
    };
    for (const Case& c : cases) {
        std::string text = shipped;
        size_t at = text.find(c.from);
        // The search text includes the file's exact spacing, so reformatting the palette stops the
        // test here. Going on would make replace throw, since npos lies beyond the end of the
        // text.
        ASSERT_NE(at, std::string::npos) << c.from;
        text.replace(at, c.from.size(), c.to);
        std::string error;
        EXPECT_FALSE(Palette::Parse(text, error));
        EXPECT_NE(error.find(c.named), std::string::npos) << error;
    }
    std::string error;
    EXPECT_FALSE(Palette::Parse("{ not json", error));
    EXPECT_NE(error.find("JSON"), std::string::npos);
}

}  // namespace
}  // namespace td
