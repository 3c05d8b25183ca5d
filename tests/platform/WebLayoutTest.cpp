// The page layout: the canvas fills the viewport in landscape, turned on upright touch
// screens, at a capped pixel density; client points map onto the game's screen and back.
#include "platform/WebLayout.h"

#include <gtest/gtest.h>

namespace td {
namespace {

struct FitCase {
    const char* name;
    double width, height, ratio;
    bool touch;
    bool rotated;
    int pixel_width, pixel_height;
};

TEST(WebLayout, FitsTheViewport) {
    const FitCase cases[] = {
        {"desktop window", 1136, 640, 1, false, false, 1136, 640},
        {"desktop, dense screen", 1280, 720, 2, false, false, 2560, 1440},
        {"tall desktop window stays upright", 600, 900, 1, false, false, 600, 900},
        {"upright phone turns", 390, 844, 3, true, true, 1688, 780},
        {"phone held sideways", 844, 390, 3, true, false, 1688, 780},
        {"big monitor capped on the long side", 3840, 2160, 1, false, false, 2560, 1440},
        {"zoomed-out page keeps its pixels", 1600, 900, 0.5, false, false, 800, 450},
        {"no ratio reported", 800, 600, 0, false, false, 800, 600},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(c.name);
        WebLayout l = WebLayout::Fit(c.width, c.height, c.ratio, c.touch);
        EXPECT_EQ(l.rotated, c.rotated);
        EXPECT_EQ(l.pixel_width, c.pixel_width);
        EXPECT_EQ(l.pixel_height, c.pixel_height);
        EXPECT_DOUBLE_EQ(l.css_width * l.css_height, c.width * c.height);  // fills it, no bars
    }
}

// Where the viewport's corners land on the game's screen (pixels from the bottom-left, y up).
TEST(WebLayout, ClientCornersLandOnTheGamesCorners) {
    struct Corner {
        double x, y;
        Vector2 upright, turned;
    };
    WebLayout flat = WebLayout::Fit(800, 400, 1, false);
    WebLayout turned = WebLayout::Fit(400, 800, 1, true);
    ASSERT_EQ(turned.pixel_width, 800);
    ASSERT_EQ(turned.pixel_height, 400);
    const Corner corners[] = {
        // client top-left: the game's top-left upright; turned, the game's bottom-left
        {0, 0, {0, 400}, {0, 0}},
        {800, 0, {800, 400}, {0, 400}},
        {0, 400, {0, 0}, {400, 0}},
    };
    for (const Corner& c : corners) {
        Vector2 a = flat.ToScreen(c.x, c.y);
        EXPECT_NEAR(a.x, c.upright.x, 1e-3);
        EXPECT_NEAR(a.y, c.upright.y, 1e-3);
    }
    // The turned canvas: its top edge runs down the right side of the upright screen.
    const Corner turnedCorners[] = {
        {400, 0, {}, {0, 400}},    // top-right of the phone: the game's top-left
        {400, 800, {}, {800, 400}},  // bottom-right: top-right
        {0, 0, {}, {0, 0}},        // top-left: bottom-left
        {0, 800, {}, {800, 0}},    // bottom-left: bottom-right
    };
    for (const Corner& c : turnedCorners) {
        Vector2 b = turned.ToScreen(c.x, c.y);
        EXPECT_NEAR(b.x, c.turned.x, 1e-3) << c.x << "," << c.y;
        EXPECT_NEAR(b.y, c.turned.y, 1e-3) << c.x << "," << c.y;
    }
}

TEST(WebLayout, ClientAndScreenPointsRoundTrip) {
    for (const WebLayout& l : {WebLayout::Fit(1136, 640, 1, false), WebLayout::Fit(390, 844, 3, true),
                               WebLayout::Fit(1920, 1080, 1.5, true)}) {
        for (Vector2 client : {Vector2(0, 0), Vector2(10, 300), Vector2(200.5f, 77.25f)}) {
            Vector2 back = l.ToClient(l.ToScreen(client.x, client.y));
            EXPECT_NEAR(back.x, client.x, 1e-3);
            EXPECT_NEAR(back.y, client.y, 1e-3);
        }
    }
}

TEST(WebLayout, StyleTurnsOnlyWhenRotated) {
    WebLayout turned = WebLayout::Fit(390, 844, 2, true);
    EXPECT_NE(turned.CanvasStyle().find("width:844.00px;height:390.00px"), std::string::npos);
    EXPECT_NE(turned.CanvasStyle().find("translate(390.00px,0) rotate(90deg)"), std::string::npos);
    EXPECT_NE(WebLayout::Fit(844, 390, 2, true).CanvasStyle().find("transform:none"), std::string::npos);
    EXPECT_FLOAT_EQ(turned.Dpi(), 192.0f);
}

}  // namespace
}  // namespace td
