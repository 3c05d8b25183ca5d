// The page's questions: where a named UI object is and what it says, which taps are on
// screen and reach their target, and where a world point shows, in client CSS pixels.
#include "platform/WebPageApi.h"

#include "engine/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace td {
namespace {

using nlohmann::json;

class WebPageApiTest : public testing::UiFixture {
protected:
    // A 200 x 100 button at (100, 50) from the canvas's lower-left, labelled `caption`.
    Button* MakeButton(const std::string& name, Vector2 lowerLeft, const std::string& caption) {
        Image* img = MakeImage(name, root(), lowerLeft, {200, 100});
        Button* b = img->gameObject()->AddComponent<Button>();
        Text* t = MakeRect("caption", img->transform(), {0, 0}, {200, 100})->gameObject()->AddComponent<Text>();
        t->text = caption;
        return b;
    }
    const json* Target(const json& all, const std::string& path) {
        for (const json& t : all)
            if (t["path"] == path) return &t;
        return nullptr;
    }
    WebLayout flat = WebLayout::Fit(1136, 640, 1, false);
};

TEST_F(WebPageApiTest, DescribesAnObjectWithItsClientRectangleAndLabels) {
    Button* b = MakeButton("b1", {100, 50}, "1");
    Text* count = MakeRect("count", b->transform(), {0, 0}, {50, 20})->gameObject()->AddComponent<Text>();
    count->text = "x 3";
    json j = json::parse(WebPageApi::Describe(world, "Canvas/b1", flat));
    EXPECT_TRUE(j["found"]);
    EXPECT_EQ(j["path"], "Canvas/b1");
    EXPECT_EQ(j["text"], "1");
    EXPECT_EQ(j["texts"], json::array({"1", "x 3"}));
    EXPECT_EQ(j["children"], 2);
    // Lower-left (100, 50) of a 640-high screen: the client box's top is 640 - 150.
    EXPECT_EQ(j["rect"], json::array({100, 490, 200, 100}));
    EXPECT_FALSE(json::parse(WebPageApi::Describe(world, "Canvas/missing", flat))["found"]);
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(json::parse(WebPageApi::Describe(world, "Canvas/b1", flat))["found"]);
}

TEST_F(WebPageApiTest, RectanglesFollowTheTurnedCanvasOnAnUprightPhone) {
    MakeButton("b1", {0, 540}, "1");  // the game's top-left corner, 200 x 100
    WebLayout turned = WebLayout::Fit(640, 1136, 1, true);
    ASSERT_TRUE(turned.rotated);
    json j = json::parse(WebPageApi::Describe(world, "Canvas/b1", turned));
    // The game's top edge runs down the phone's right side: the box hugs the top-right corner.
    EXPECT_EQ(j["rect"], json::array({540, 0, 100, 200}));
}

TEST_F(WebPageApiTest, TargetsSayWhetherATapReachesThem) {
    MakeButton("open", {100, 50}, "go");
    MakeButton("covered", {400, 50}, "hidden");
    MakeButton("offscreen", {2000, 50}, "far");
    MakeButton("half_out", {1036, 50}, "edge");  // its centre is past the right edge
    MakeImage("cover", root(), {380, 40}, {240, 120});  // drawn later, over "covered"
    json all = json::parse(WebPageApi::Targets(world, flat));
    ASSERT_NE(Target(all, "Canvas/open"), nullptr);
    EXPECT_TRUE((*Target(all, "Canvas/open"))["hit"]);
    EXPECT_EQ((*Target(all, "Canvas/open"))["text"], "go");
    ASSERT_NE(Target(all, "Canvas/covered"), nullptr);
    EXPECT_FALSE((*Target(all, "Canvas/covered"))["hit"]);
    EXPECT_EQ(Target(all, "Canvas/offscreen"), nullptr);
    ASSERT_NE(Target(all, "Canvas/half_out"), nullptr);
    EXPECT_FALSE((*Target(all, "Canvas/half_out"))["hit"]);
    EXPECT_EQ(Target(all, "Canvas/cover"), nullptr);  // draws but takes no clicks
}

TEST_F(WebPageApiTest, WorldPointsShowWhereTheMainCameraSeesThem) {
    EXPECT_FALSE(json::parse(WebPageApi::WorldToClient(world, {0, 0, 5}, flat))["visible"]);
    GameObject* camObj = world.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camObj->AddComponent<Camera>();
    json ahead = json::parse(WebPageApi::WorldToClient(world, {0, 0, 5}, flat));
    EXPECT_TRUE(ahead["visible"]);
    EXPECT_NEAR(ahead["x"].get<double>(), 568, 0.5);  // straight ahead: the middle of the page
    EXPECT_NEAR(ahead["y"].get<double>(), 320, 0.5);
    EXPECT_FALSE(json::parse(WebPageApi::WorldToClient(world, {0, 0, -5}, flat))["visible"]);
}

}  // namespace
}  // namespace td
