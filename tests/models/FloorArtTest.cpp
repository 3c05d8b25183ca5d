// The 225 floor tiles are registered under their paths and form one seamless picture.
#include "engine/Resources.h"
#include "models/FloorArt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace td {
namespace {

constexpr int T = FloorArt::kTilePixels;

// Mean absolute difference (0-255, all channels) between two pixel lines of two tiles.
double LineDifference(const Texture2D& a, const Texture2D& b, bool columns, int lineA, int lineB) {
    double sum = 0;
    for (int i = 0; i < T; ++i) {
        Color ca = columns ? a.GetPixel(lineA, i) : a.GetPixel(i, lineA);
        Color cb = columns ? b.GetPixel(lineB, i) : b.GetPixel(i, lineB);
        sum += std::fabs(ca.r - cb.r) + std::fabs(ca.g - cb.g) + std::fabs(ca.b - cb.b);
    }
    return sum * 255.0 / (3.0 * T);
}

class FloorArtTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { FloorArt::Register(); }
    static TexturePtr Tile(int n) { return Resources::LoadTexture(FloorArt::TilePath(n)); }
};

TEST_F(FloorArtTest, PathsHaveAtLeastTwoDigits) {
    struct Case {
        int n;
        const char* path;
    };
    for (Case c : {Case{1, "map/map_01"}, {5, "map/map_05"}, {16, "map/map_16"}, {99, "map/map_99"}, {225, "map/map_225"}})
        EXPECT_EQ(FloorArt::TilePath(c.n), c.path);
}

TEST_F(FloorArtTest, AllTwoHundredTwentyFiveTilesLoad) {
    for (int n = 1; n <= 225; ++n) {
        TexturePtr t = Tile(n);
        ASSERT_NE(t, nullptr) << n;
        EXPECT_EQ(t->width(), T);
        EXPECT_EQ(t->height(), T);
        EXPECT_EQ(t->wrap, WrapMode::Clamp) << "repeat would bleed the far edge into each border";
        for (int i = 0; i < T; i += 17) EXPECT_EQ(t->GetPixel(i, (i * 7) % T).a, 1.0f);
    }
    EXPECT_EQ(Resources::LoadTexture("map/map_00"), nullptr);
    EXPECT_EQ(Resources::LoadTexture("map/map_226"), nullptr);
    EXPECT_EQ(FloorArt::PaintTile(0), nullptr);
    EXPECT_EQ(FloorArt::PaintTile(226), nullptr);
}

// Neighbouring tiles meet like neighbouring pixel columns inside a tile: no seam, no jump.
TEST_F(FloorArtTest, NeighbouringTileEdgesMatch) {
    double worst = 0, inside = 0;
    int pairs = 0;
    for (int r = 0; r < 15; ++r)
        for (int c = 0; c < 15; ++c) {
            int n = 15 * r + c + 1;
            TexturePtr t = Tile(n);
            inside += LineDifference(*t, *t, true, T / 2, T / 2 + 1) + LineDifference(*t, *t, false, T / 2, T / 2 + 1);
            pairs += 2;
            // Tile n + 1 is the next cell to the right (+x): its left column meets our right one.
            if (c < 14) worst = std::max(worst, LineDifference(*t, *Tile(n + 1), true, T - 1, 0));
            // Tile n + 15 is the next row toward the camera (-z): its top row meets our bottom one.
            if (r < 14) worst = std::max(worst, LineDifference(*t, *Tile(n + 15), false, 0, T - 1));
        }
    double typical = inside / pairs;
    EXPECT_LT(worst, 4 * typical + 6) << "typical step " << typical;
}

TEST_F(FloorArtTest, TilesAreOnePictureNotOneTileRepeated) {
    EXPECT_GT(LineDifference(*Tile(1), *Tile(2), true, T / 2, T / 2) + LineDifference(*Tile(1), *Tile(200), false, T / 3, T / 3), 1.0);
}

}  // namespace
}  // namespace td
