// Floating numbers: what a label says, which numbers add up in one label, how a label grows,
// rises, stacks and is kept for reuse, and where it stands on the canvas.
#include "engine/Camera.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "presentation/HUDText.h"
#include "engine/ui/UiFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <variant>
#include <vector>

namespace td {
namespace {

class HUDTextTest : public testing::UiFixture {
protected:
    static constexpr float kFrame = 0.25f;  // exact in binary, so real times add up exactly

    void SetUp() override {
        UiFixture::SetUp();
        GameObject* cam = world.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<Camera>();
        cam->transform()->SetPosition({0, 0, -10});
        GameObject* layer = world.CreateObject("HUDText", root());
        auto* rect = layer->AddComponent<RectTransform>();
        rect->Stretch();
        rect->pivot = {0, 0};  // labels count from the lower-left corner
        hud = layer->AddComponent<HUDText>();
        hud->hud_parent = layer;
        hud->main_canvas = root()->gameObject()->GetComponent<RectTransform>();
        anchor = world.CreateObject("monster")->transform();
        world.Step(kFrame);
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kFrame);
    }
    std::string LabelText(size_t i) const { return hud->mList.at(i).label->text; }

    Camera* camera = nullptr;
    HUDText* hud = nullptr;
    Transform* anchor = nullptr;
};

TEST_F(HUDTextTest, LabelSaysTheRoundedSignedNumberOrTheTextAsItIs) {
    struct Case {
        std::variant<int, float, std::string> shown;
        const char* text;  // null: nothing shown
    };
    const Case cases[] = {
        {0, nullptr}, {0.0f, nullptr}, {7, "+7"},       {-3, "-3"},         {2.5f, "+2"},
        {3.5f, "+4"}, {-2.5f, "-2"},   {0.4f, "0"},     {std::string("Boss"), "Boss"},
    };
    for (const Case& c : cases) {
        hud->mList.clear();
        Steps(1);  // a new moment: nothing merges
        std::visit([&](const auto& v) { hud->Add(v, Color(1, 0.8f, 0), 0, anchor); }, c.shown);
        if (!c.text) {
            EXPECT_TRUE(hud->mList.empty()) << "a 0 shows nothing";
            continue;
        }
        ASSERT_EQ(hud->mList.size(), 1u) << c.text;
        EXPECT_EQ(LabelText(0), c.text);
        EXPECT_EQ(hud->mList[0].label->color, Color(1, 0.8f, 0));
    }
}

// Several kills in one frame are several calls: each shows its own number.
TEST_F(HUDTextTest, CallsInOneFrameShowOneLabelEach) {
    hud->Add(5, Color::White(), 0, anchor);
    hud->Add(7, Color::White(), 0, anchor);
    hud->Add(7, Color::White(), 0, anchor);
    ASSERT_EQ(hud->mList.size(), 3u);
    EXPECT_EQ(LabelText(0), "+5");
    EXPECT_EQ(LabelText(1), "+7");
    EXPECT_EQ(LabelText(2), "+7");
}

// Only calls stamped with the very same moment add up.
TEST_F(HUDTextTest, NumbersOfOneSignStampedWithOneMomentAddUpInOneLabel) {
    const HUDText::Moment now = hud->NewMoment();
    hud->Add(5, Color::White(), 0, anchor, now);
    hud->Add(7, Color::White(), 0, anchor, now);
    ASSERT_EQ(hud->mList.size(), 1u);
    EXPECT_EQ(LabelText(0), "+12");
    EXPECT_FLOAT_EQ(hud->mList[0].val, 12);

    hud->Add(-4, Color::White(), 0, anchor, now);  // the other sign gets its own label
    hud->Add(-1.5f, Color::White(), 0, anchor, now);
    hud->Add(std::string("gem"), Color::White(), 0, anchor);
    hud->Add(std::string("gem"), Color::White(), 0, anchor);  // texts never merge
    ASSERT_EQ(hud->mList.size(), 4u);
    EXPECT_EQ(LabelText(1), "-6") << "-5.5 rounds to the even -6";

    hud->Add(3, Color::White(), 0, anchor, hud->NewMoment());  // another moment: a label of its own
    hud->Add(3, Color::White(), 0, anchor);
    EXPECT_EQ(hud->mList.size(), 6u);
    EXPECT_EQ(LabelText(0), "+12");
    EXPECT_EQ(hud->counter, 6);
}

// A burst of rewards at one spot reads as separate numbers all the way up, never one blob.
TEST_F(HUDTextTest, NumbersMadeAtOneSpotRiseApart) {
    for (int i = 0; i < 4; ++i) hud->Add(10 + i, Color::White(), 0, anchor);
    Steps(1);
    hud->Add(20, Color::White(), 0, anchor);  // a moment later, while the others still stand low
    for (int frame = 0; frame < 10; ++frame) {  // until the first ones end, 3 s after they were made
        Steps(1);
        std::vector<Rect> rects;
        for (const HUDText::Entry& e : hud->mList) rects.push_back(e.label->rectTransform()->GetScreenRect());
        ASSERT_EQ(rects.size(), 5u);
        for (size_t a = 0; a < rects.size(); ++a)
            for (size_t b = a + 1; b < rects.size(); ++b) {
                const float dy = std::abs(rects[a].center().y - rects[b].center().y);
                EXPECT_GE(dy, 20.0f) << "labels " << a << " and " << b << " overlap after " << frame << " frames";
            }
    }
}

TEST_F(HUDTextTest, LabelGrowsStaysRisesThenIsHiddenAndReused) {
    hud->Add(9, Color::White(), 1.0f, anchor);  // stands 1 s before rising
    ASSERT_EQ(hud->mList.size(), 1u);
    Text* label = hud->mList[0].label.get();
    const float y0 = hud->mList[0].pos.y;
    EXPECT_EQ(label->gameObject()->name, "0");
    EXPECT_NE(label->gameObject()->GetComponent<Outline>(), nullptr);

    struct Moment {
        int after_frames;  // of 0.25 s
        float scale, rise;
        bool shown;
    };
    const Moment moments[] = {
        {0, 0.001f, 0, true},  // made this instant: at its smallest
        {1, 1, 0, true},       // full size after a quarter second
        {4, 1, 0, true},       // the stay ends
        {10, 1, 20, true},     // half way up the eased 40-unit rise
        {16, 1, 40, true},     // the top, at the end of its life
        {17, 1, 40, false},    // then hidden for reuse
    };
    int done = 0;
    for (const Moment& m : moments) {
        Steps(m.after_frames - done);
        done = m.after_frames;
        if (!m.shown) break;
        ASSERT_EQ(hud->mList.size(), 1u) << "after " << done << " frames";
        if (done > 0) {
            EXPECT_NEAR(label->transform()->localScale().x, m.scale, 1e-4f) << done;
            EXPECT_NEAR(label->transform()->localPosition().y - y0, m.rise, 1e-3f) << done;
        }
    }
    EXPECT_TRUE(hud->mList.empty());
    ASSERT_EQ(hud->mUnused.size(), 1u);
    EXPECT_FALSE(label->gameObject()->activeSelf());
    EXPECT_FALSE(hud->isVisible());

    const size_t objects = world.ObjectCount();
    hud->Add(std::string("again"), Color::White(), 0, anchor);
    ASSERT_EQ(hud->mList.size(), 1u);
    EXPECT_EQ(hud->mList[0].label.get(), label) << "the hidden label comes back";
    EXPECT_TRUE(label->gameObject()->activeSelf());
    EXPECT_EQ(label->text, "again");
    EXPECT_FLOAT_EQ(hud->mList[0].offset, 0);
    EXPECT_EQ(world.ObjectCount(), objects);
    EXPECT_EQ(hud->counter, 1);
}

TEST_F(HUDTextTest, LabelStandsAtTheCanvasPointOfItsWorldPositionAndKeepsToIt) {
    anchor->SetPosition({2, 1, 0});
    hud->Add(4, Color::White(), 0, anchor);
    Steps(1);
    const Vector3 screen = camera->WorldToScreenPoint({2, 1, 0});
    const Vector2 size = canvas->size();
    const HUDText::Entry& e = hud->mList.at(0);
    EXPECT_NEAR(e.pos.x, screen.x / 1136 * size.x, 1e-3f);
    EXPECT_NEAR(e.pos.y, screen.y / 640 * size.y, 1e-3f);
    const Rect r = e.label->rectTransform()->GetScreenRect();
    EXPECT_NEAR(r.center().x, screen.x, 0.5f) << "drawn over the monster";

    anchor->SetPosition({-3, 0, 0});  // the monster walks on: the label does not follow it
    camera->transform()->SetPosition({1, 0, -10});  // the view moves: the label keeps to its point
    Steps(1);
    EXPECT_NEAR(e.label->rectTransform()->GetScreenRect().center().x, camera->WorldToScreenPoint({2, 1, 0}).x, 0.5f);
}

// Nothing draws a headless run, so labels there are not placed; they still come and go on the
// same times (what they show and when is the same game), and stand right once drawn again.
TEST_F(HUDTextTest, UndrawnLabelsKeepTheirTimesAndArePlacedOnceDrawn) {
    world.SetDrawn(false);
    anchor->SetPosition({2, 1, 0});
    hud->Add(5, Color::White(), 1.0f, anchor);  // stands 1 s, then rises for 3
    Steps(16);
    ASSERT_EQ(hud->mList.size(), 1u) << "still up at the end of its life";
    Steps(1);
    EXPECT_TRUE(hud->mList.empty());
    hud->Add(7, Color::White(), 0, anchor);
    ASSERT_EQ(hud->mList.size(), 1u);
    EXPECT_EQ(hud->counter, 1) << "the hidden label is reused as in a drawn world";

    world.SetDrawn(true);
    Steps(1);
    const Rect r = hud->mList[0].label->rectTransform()->GetScreenRect();
    EXPECT_NEAR(r.center().x, camera->WorldToScreenPoint({2, 1, 0}).x, 0.5f);
}

TEST_F(HUDTextTest, SwitchedOffItShowsNothingNewAndHidesWhatItShows) {
    hud->Add(6, Color::White(), 0, anchor);
    Text* label = hud->mList.at(0).label.get();
    hud->SetEnabled(false);
    EXPECT_FALSE(label->enabled());
    hud->Add(8, Color::White(), 0, anchor);
    EXPECT_EQ(hud->mList.size(), 1u);
    EXPECT_EQ(label->text, "+6") << "nothing merges into it either";

    hud->SetEnabled(true);
    Steps(1);
    EXPECT_TRUE(label->enabled()) << "back while its time lasts";
}

}  // namespace
}  // namespace td
