// Images in memory: pictures with a painter are painted once, on first use of their pixels.
#include "engine/Texture.h"

#include <gtest/gtest.h>

using namespace td;

TEST(TextureTest, PainterRunsOnceOnFirstUseOfThePixels) {
    int paints = 0;
    Texture2D t(4, 2, "stripes", [&paints](Texture2D& self) {
        ++paints;
        for (int x = 0; x < self.width(); ++x) self.SetPixel(x, 1, Color(1, 0, 0, 1));
    });
    EXPECT_FALSE(t.hasPixels());
    EXPECT_EQ(t.width(), 4);
    EXPECT_EQ(paints, 0) << "made, not yet used";
    EXPECT_EQ(t.GetPixel(2, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t.GetPixel(2, 0), Color::White()) << "unpainted pixels start opaque white";
    t.SetPixel(0, 0, Color::Black());
    EXPECT_EQ(t.pixels().size(), 4u * 2 * 4);
    EXPECT_EQ(paints, 1);
    EXPECT_EQ(t.GetPixel(0, 0), Color::Black()) << "a write after painting stays";

    // A write is a use too: the painter goes first, then the write.
    Texture2D u(2, 2, "dot", [](Texture2D& self) { self.Fill(Color(0, 0, 1, 1)); });
    u.SetPixel(1, 1, Color::Black());
    EXPECT_EQ(u.GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_EQ(u.GetPixel(1, 1), Color::Black());
}
