// The boss health bar and the wreck countdown bar: how full they are, that the health bar faces
// the camera, and that copies of a bar template drive their own images.
#include "engine/Camera.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "presentation/HPBar.h"
#include "presentation/ProgressBar.h"

#include <gtest/gtest.h>

namespace td {
namespace {

// Builds each bar with its AddTo, feeds it values and reads the fill back from the image it
// drives. The same is then done on instantiated templates, where the copy must have its own image.
// The last test steps the world once, because the health bar's turn towards the camera is checked
// after a frame, not after a call.
TEST(BarsTest, HealthBarFillIsTheShareOfHitPointsLeftWithinEmptyAndFull) {
    World world;
    GameObject* obj = world.CreateObject("hp_bar");
    HPBar* bar = HPBar::AddTo(obj);
    ASSERT_TRUE(bar->barImage);
    struct Case {
        float hp, max, fill;
    };
    // The share is held within 0 and 1: 250 of 200 gives 1 and -5 gives 0. A maximum of 0 gives an
    // empty bar instead of a division by zero.
    const Case cases[] = {{200, 200, 1}, {50, 200, 0.25f}, {-5, 200, 0}, {250, 200, 1}, {0, 200, 0}, {10, 0, 0}};
    for (const Case& c : cases) {
        bar->UpdateBar(c.hp, c.max);
        EXPECT_FLOAT_EQ(bar->barImage->fill_amount, c.fill) << c.hp << " of " << c.max;
    }
    bar->barImage = nullptr;
    bar->UpdateBar(1, 2);  // a bar without its image does nothing
}

TEST(BarsTest, ProgressBarFillIsCurrentOverMaxAsItIs) {
    World world;
    ProgressBar* bar = ProgressBar::AddTo(world.CreateObject("delete_panel"));
    ASSERT_TRUE(bar->image);
    EXPECT_FLOAT_EQ(bar->image->fill_amount, 0);
    struct Case {
        float current, max, fill;
    };
    // Unlike the health bar, nothing is cut off at full: 90 / 60 stays 1.5.
    const Case cases[] = {{30, 60, 0.5f}, {0, 60, 0}, {60, 60, 1}, {90, 60, 1.5f}};
    for (const Case& c : cases) {
        bar->SetValue(c.current, c.max);
        EXPECT_FLOAT_EQ(bar->image->fill_amount, c.fill);
    }
}

TEST(BarsTest, CopiesOfBarTemplatesFillTheirOwnImages) {
    World world;
    GameObject* monster = world.CreateTemplate("boss");
    GameObject* hp = world.CreateObject("hp_bar", monster->transform());
    HPBar::AddTo(hp);
    GameObject* tower = world.CreateTemplate("tower");
    ProgressBar::AddTo(world.CreateObject("delete_panel", tower->transform()));

    GameObject* boss = Instantiate(monster);
    HPBar* bar = boss->transform()->Find("hp_bar")->gameObject()->GetComponent<HPBar>();
    ASSERT_TRUE(bar->barImage);
    // The image reference must point into the copy; if it still led to the template's image, every
    // boss would drive one shared bar.
    EXPECT_TRUE(bar->barImage->transform()->IsChildOf(boss->transform()));
    EXPECT_EQ(bar->gameObject()->GetComponent<Canvas>()->render_mode, RenderMode::WorldSpace);
    bar->UpdateBar(1, 4);
    EXPECT_FLOAT_EQ(bar->barImage->fill_amount, 0.25f);
    // A new health bar starts full, so 1 here means the copy's 0.25 did not reach the template.
    EXPECT_FLOAT_EQ(hp->GetComponent<HPBar>()->barImage->fill_amount, 1) << "the template's bar is untouched";

    GameObject* wreck = Instantiate(tower);
    ProgressBar* countdown = wreck->transform()->Find("delete_panel")->gameObject()->GetComponent<ProgressBar>();
    ASSERT_TRUE(countdown->image);
    countdown->SetValue(15, 60);
    EXPECT_FLOAT_EQ(countdown->image->fill_amount, 0.25f);
    EXPECT_TRUE(countdown->image->gameObject()->transform()->IsChildOf(wreck->transform()));
}

TEST(BarsTest, HealthBarTurnsToFaceTheCamera) {
    World world;
    GameObject* cam = world.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->AddComponent<Camera>();
    cam->transform()->SetPosition({5, 17.5f, -3});
    cam->transform()->LookAt({5, 0, 7.6f});
    GameObject* boss = world.CreateObject("boss");
    // The parent's turn is inherited by the bar, so the bar has to cancel these 130 degrees to
    // pass.
    boss->transform()->SetEulerAngles({0, 130, 0});  // walking the other way
    GameObject* hp = world.CreateObject("hp_bar", boss->transform());
    HPBar::AddTo(hp);
    world.Step(1 / 60.0f);
    // World rotations are compared: the bar takes the camera's own rotation and so lies parallel
    // to the picture, wherever the boss stands.
    EXPECT_LT(Quat::Angle(hp->transform()->rotation(), cam->transform()->rotation()), 0.01f);
}

}  // namespace
}  // namespace td
