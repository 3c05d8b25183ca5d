// Bloom on a camera: the size of its blurred images, the settings it hands the renderer, and
// switching itself off when its shader is not there.
#include "engine/Camera.h"
#include "engine/Material.h"
#include "engine/World.h"
#include "presentation/BloomRenderer.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(BloomTest, BlurredImagesAreThePictureDividedByTheDownSample) {
    struct Case {
        int down, w, h, blur_w, blur_h;
    };
    const Case cases[] = {
        {2, 1001, 500, 500, 250}, {2, 1136, 640, 568, 320}, {4, 1001, 500, 250, 125},
        {1, 7, 3, 7, 3},          {4, 3, 2, 1, 1},          {0, 640, 480, 640, 480},  // 0 would divide by zero
    };
    BloomRenderer bloom;
    for (const Case& c : cases) {
        bloom.m_downSample = c.down;
        const glm::ivec2 size = bloom.BlurSize(c.w, c.h);
        EXPECT_EQ(size.x, c.blur_w) << c.w << " / " << c.down;
        EXPECT_EQ(size.y, c.blur_h) << c.h << " / " << c.down;
    }
    const float spreads[] = {1, 1.6f, 2.2f};
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(bloom.BlurSpread(i), spreads[i]);
}

TEST(BloomTest, CameraGetsTheBloomMaterialWithTheComponentsSettings) {
    World world;
    GameObject* obj = world.CreateObject("Main Camera");
    auto* cam = obj->AddComponent<Camera>();
    auto* bloom = obj->AddComponent<BloomRenderer>();
    bloom->m_threshold = 0.7f;
    bloom->m_iterations = 5;
    world.Step(1 / 60.0f);
    ASSERT_TRUE(cam->post_effect);
    EXPECT_EQ(cam->post_effect.get(), bloom->Mat());
    EXPECT_TRUE(cam->post_effect->shader()->post_effect);
    EXPECT_FLOAT_EQ(cam->post_effect->GetFloat("_Threshold"), 0.7f);
    EXPECT_EQ(cam->post_effect->GetInt("_DownSample"), 2);
    EXPECT_EQ(cam->post_effect->GetInt("_Iterations"), 5);
    EXPECT_FLOAT_EQ(cam->post_effect->GetFloat("_BlurSpread"), 0.6f);

    bloom->m_threshold = 0.5f;  // changes reach the next picture
    world.Step(1 / 60.0f);
    EXPECT_FLOAT_EQ(cam->post_effect->GetFloat("_Threshold"), 0.5f);

    bloom->SetEnabled(false);
    EXPECT_FALSE(cam->post_effect) << "switched off, the camera draws without bloom";
}

// Only the picture reads the effect, so a world that nothing draws does not set it up; drawn
// again, the next frame hands the camera its material.
TEST(BloomTest, UndrawnWorldLeavesTheCameraWithoutTheEffectUntilDrawn) {
    World world;
    world.SetDrawn(false);
    GameObject* obj = world.CreateObject("Main Camera");
    auto* cam = obj->AddComponent<Camera>();
    auto* bloom = obj->AddComponent<BloomRenderer>();
    bloom->m_threshold = 0.7f;
    for (int i = 0; i < 3; ++i) world.Step(1 / 60.0f);
    EXPECT_FALSE(cam->post_effect);
    world.SetDrawn(true);
    world.Step(1 / 60.0f);
    ASSERT_TRUE(cam->post_effect);
    EXPECT_FLOAT_EQ(cam->post_effect->GetFloat("_Threshold"), 0.7f);
}

// An effect whose shader the renderer does not have, or has but not as a picture pass.
class MissingEffect : public PostEffectRenderer {
    COMPONENT(MissingEffect)
public:
    std::string shader = "Custom/NoSuchShader";
    std::string ShaderName() const override { return shader; }
};

TEST(BloomTest, EffectWithoutItsShaderSwitchesItselfOffWhenItFirstAsks) {
    for (const char* shader : {"Custom/NoSuchShader", "Unlit"}) {
        World world;
        GameObject* obj = world.CreateObject("Main Camera");
        auto* cam = obj->AddComponent<Camera>();
        auto* effect = obj->AddComponent<MissingEffect>();
        effect->shader = shader;
        EXPECT_TRUE(effect->enabled());
        world.Step(1 / 60.0f);
        EXPECT_FALSE(effect->enabled()) << shader;
        EXPECT_EQ(effect->Mat(), nullptr);
        EXPECT_FALSE(cam->post_effect);
    }
}

}  // namespace
}  // namespace td
