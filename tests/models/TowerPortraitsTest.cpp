// Tower portraits: every tower kind and the rock get a picture of their own, drawn by a camera
// that sees only that kind's model on the portrait layer; the cards and the tower templates
// (and so the description, unlock and reveal screens) show that picture; the studio draws
// once, in the first frame that is drawn, and then switches itself off.
#include "scene/GameFixture.h"

#include "characters/towers/ChrP1.h"
#include "engine/Camera.h"
#include "engine/Layers.h"
#include "engine/ui/Image.h"
#include "interaction/BackpackPanelManager.h"
#include "models/TowerPortraits.h"

#include <functional>
#include <set>

namespace td {
namespace {

class TowerPortraitsTest : public GameFixture {};

TEST_F(TowerPortraitsTest, EveryKindHasItsOwnPictureOnItsCardAndItsTower) {
    Boot(1);
    Step(2);
    std::set<Texture2D*> seen;
    for (int v = ToInt(NodeDef::AcidTower1); v <= ToInt(NodeDef::RockTower); ++v) {
        const NodeDef kind = static_cast<NodeDef>(v);
        if (kind != NodeDef::RockTower && TowerBaseKind(kind) == NodeDef::None) continue;
        SCOPED_TRACE(NodeDefName(kind));
        TexturePtr picture = TowerPortraits::Of(kind);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(picture->render_target);
        EXPECT_TRUE(seen.insert(picture.get()).second) << "shared with another kind";
        EXPECT_EQ(TowerPortraits::Of(kind), picture);
        GameObject* tower = board().GetMonsterPrefab(kind);
        ASSERT_NE(tower, nullptr);
        EXPECT_EQ(tower->GetComponent<ChrP1>()->detail_card_img, picture);
        GameObject* card = board().GetMonsterCardPrefab(kind);
        ASSERT_NE(card, nullptr);
        Transform* portrait = card->transform()->Find("icon/portrait");
        ASSERT_NE(portrait, nullptr);
        EXPECT_EQ(portrait->gameObject()->GetComponent<Image>()->sprite, picture);
    }
    EXPECT_EQ(TowerPortraits::Of(NodeDef::Hammer1), nullptr);
    EXPECT_EQ(TowerPortraits::Of(NodeDef::Empty), nullptr);
}

TEST_F(TowerPortraitsTest, EachCameraSeesOnlyThePortraitLayerAndTheBoardCameraNeverDoes) {
    Boot(1);
    Step(2);
    const int layer = LayerMask::NameToLayer(TowerPortraits::kLayer);
    ASSERT_GE(layer, 0);
    EXPECT_FALSE(Camera::main()->SeesLayer(layer));
    auto* studio = world().FindObjectsOfType<TowerPortraits>().front();
    ASSERT_EQ(studio->cameras.size(), std::size(kTowerBaseKinds) * 3 + 1);
    std::set<Texture2D*> targets;
    for (Camera* c : studio->cameras) {
        EXPECT_EQ(c->culling_mask, 1 << layer);
        targets.insert(c->target_texture.get());
    }
    EXPECT_EQ(targets.size(), studio->cameras.size());
    // Every model part stands on the portrait layer.
    std::function<void(Transform*)> walk = [&](Transform* t) {
        EXPECT_EQ(t->gameObject()->layer, layer) << t->gameObject()->name;
        for (Transform* c : t->children()) walk(c);
    };
    for (Transform* stand : studio->transform()->children())
        if (!stand->gameObject()->GetComponent<Camera>()) walk(stand);
}

TEST_F(TowerPortraitsTest, TheStudioDrawsInTheFirstDrawnFrameOnlyThenSwitchesOff) {
    Boot(1);
    Step(5);  // frames that draw nothing (a script's) leave the studio waiting
    TowerPortraits* studio = world().FindObjectsOfType<TowerPortraits>().front();
    ASSERT_TRUE(studio->gameObject()->activeSelf());
    for (Camera* c : studio->cameras) EXPECT_TRUE(c->isActiveAndEnabled());
    int drawn_with_cameras = 0;
    auto draw = [&] {
        for (Camera* c : Camera::allCameras())
            if (c->target_texture && c->target_texture == TowerPortraits::Of(NodeDef::MortarTower2)) ++drawn_with_cameras;
    };
    world().Step(LevelRunner::kFrame, draw);
    world().Step(LevelRunner::kFrame, draw);
    world().Step(LevelRunner::kFrame, draw);
    EXPECT_EQ(drawn_with_cameras, 1);
    EXPECT_FALSE(studio->gameObject()->activeSelf());
}

}  // namespace
}  // namespace td
