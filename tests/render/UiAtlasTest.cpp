// Packing of the UI atlas's pages: rectangles of very different sizes share a page without
// overlapping, up to the last free pixel. No GL needed.
#include "render/ui/UiAtlas.h"

#include <gtest/gtest.h>

#include <vector>

using namespace td;

namespace {

struct Placed {
    int x, y, w, h;
};

bool Overlap(const Placed& a, const Placed& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// A full-height picture, two wide ones and small squares tile the page exactly: every one of
// them fits (a packer in rows of one height left the tall row's width empty beside it), none
// overlaps another or leaves the page, and nothing more fits afterwards.
TEST(UiAtlasPacking, TallWideAndSmallPicturesFillThePageExactly) {
    Skyline free;
    free.Clear(64, 64);
    std::vector<Placed> placed;
    auto put = [&](int w, int h) {
        Placed p{0, 0, w, h};
        if (!free.Allocate(w, h, p.x, p.y)) return false;
        placed.push_back(p);
        return true;
    };
    ASSERT_TRUE(put(16, 64));
    ASSERT_TRUE(put(24, 16));
    ASSERT_TRUE(put(24, 16));
    for (int i = 0; i < 6 * 6; ++i) ASSERT_TRUE(put(8, 8)) << "small picture " << i;
    EXPECT_FALSE(put(1, 1));
    EXPECT_EQ(placed[0].x, 0);
    EXPECT_EQ(placed[0].y, 0);
    for (size_t i = 0; i < placed.size(); ++i) {
        const Placed& p = placed[i];
        EXPECT_TRUE(p.x >= 0 && p.y >= 0 && p.x + p.w <= 64 && p.y + p.h <= 64) << "rectangle " << i;
        for (size_t j = 0; j < i; ++j) EXPECT_FALSE(Overlap(p, placed[j])) << "rectangles " << j << " and " << i;
    }
}

// A rectangle wider or taller than the page fits nowhere; after Clear the page is empty again.
TEST(UiAtlasPacking, TooLargeNeverFitsAndClearEmpties) {
    Skyline free;
    free.Clear(32, 16);
    int x = 0, y = 0;
    EXPECT_FALSE(free.Allocate(33, 1, x, y));
    EXPECT_FALSE(free.Allocate(1, 17, x, y));
    EXPECT_TRUE(free.Allocate(32, 16, x, y));
    EXPECT_FALSE(free.Allocate(1, 1, x, y));
    free.Clear(32, 16);
    EXPECT_TRUE(free.Allocate(32, 16, x, y));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
}
