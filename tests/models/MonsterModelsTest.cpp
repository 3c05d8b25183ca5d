// The monster bodies carry the paths the generator dresses them by, and their poses follow
// the Animator on every copy.
#include "engine/Animator.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "models/MonsterModels.h"
#include "presentation/ProceduralPose.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace td {
namespace {

// Builds monster bodies under a template root and reads them back through transform paths,
// renderers and meshes. Tests that step the world take an instantiated copy, some setting the
// Animator's integer "animation" first, and read the limbs afterwards, since the poses come from
// those steps. The mesh tests follow the coarse pointer from the near mesh to the far look and on
// to the tiny one, comparing triangle counts and bounds. The last test ties an ImpostorGroup's
// parts and pose to ProceduralPose::ImpostorPose.
const char* const kBodyPath = "Root_M/Spine1_M/Chest_M/Accessories_locator";
const char* const kHeadPath = "Root_M/Spine1_M/Chest_M/Neck_M/Head_M/Head_Accessories_locator";
const char* const kWeaponPath = "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R/Elbow_R/Wrist_R/WeaponR_locator";
const MonsterKind kKinds[] = {MonsterKind::Bear, MonsterKind::Bunny, MonsterKind::Cat};

class MonsterModelsTest : public ::testing::Test {
protected:
    World world;
    // Members are initialised in the order they are declared, so world has to stand before this
    // line, which already calls into it.
    GameObject* templates = world.CreateTemplate("templates");

    // A live copy of a body template, as the round scheduler makes them.
    GameObject* LiveBody(MonsterKind kind) {
        GameObject* body = MonsterModels::BuildBody(world, templates->transform(), kind);
        return world.Instantiate(body, nullptr, Vector3(0));
    }
    static Animator* AnimatorOf(GameObject* body) { return body->transform()->Find("model")->gameObject()->GetComponent<Animator>(); }
    void Run(float seconds) {
        // The frame count is cut to a whole number: 0.1 seconds gives 6 steps, 0.05 gives 3, and
        // anything shorter than a sixtieth of a second gives none.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) world.Step(1.0f / 60.0f);
    }
};

TEST_F(MonsterModelsTest, BodiesHaveTheGeneratorsPaths) {
    for (MonsterKind kind : kKinds) {
        std::string name = MonsterModels::KindName(kind);
        SCOPED_TRACE(name);
        GameObject* body = MonsterModels::BuildBody(world, templates->transform(), kind);
        EXPECT_EQ(body->name, name);
        for (std::string path : {"Mesh/" + name, std::string("Mesh/Face01")}) {
            Transform* t = body->transform()->Find(path);
            ASSERT_NE(t, nullptr) << path;
            EXPECT_NE(t->gameObject()->GetComponent<MeshRenderer>(), nullptr) << path;
        }
        for (const char* path : {kBodyPath, kHeadPath, kWeaponPath}) {
            Transform* point = body->transform()->Find(path);
            ASSERT_NE(point, nullptr) << path;
            EXPECT_GE(point->childCount(), 4) << path;
            int shown = 0;
            // activeSelf counts as 0 or 1, so the sum is the number of choices switched on: with
            // four choices at a point, one must be on and three off.
            for (Transform* c : point->children()) shown += c->gameObject()->activeSelf();
            EXPECT_EQ(shown, 1) << path;
        }
        Transform* model = body->transform()->Find("model");
        ASSERT_NE(model, nullptr);
        EXPECT_NE(model->gameObject()->GetComponent<Animator>(), nullptr);
    }
}

TEST_F(MonsterModelsTest, MaterialListsToDrawFrom) {
    for (MonsterKind kind : kKinds) {
        auto furs = MonsterModels::BodyMaterials(kind);
        EXPECT_GE(furs.size(), 3u);
        for (size_t i = 1; i < furs.size(); ++i) EXPECT_NE(furs[i], furs[i - 1]);
        EXPECT_EQ(MonsterModels::BodyMaterials(kind), furs) << "the same list every time";
    }
    auto faces = MonsterModels::FaceMaterials();
    EXPECT_GE(faces.size(), 3u);
    for (const MaterialPtr& f : faces) EXPECT_NE(f->mainTexture(), nullptr);
    EXPECT_EQ(MonsterModels::BodyAccessories().size(), static_cast<size_t>(
        MonsterModels::BuildBody(world, templates->transform(), MonsterKind::Cat)->transform()->Find(kBodyPath)->childCount()));
}

TEST_F(MonsterModelsTest, WalkingSwingsTheLegsOfTheCopyOnly) {
    GameObject* original = MonsterModels::BuildBody(world, templates->transform(), MonsterKind::Bear);
    GameObject* copy = world.Instantiate(original, nullptr, Vector3(0));
    AnimatorOf(copy)->SetInteger("animation", 18);
    Transform* leg = copy->transform()->Find("Root_M/Leg_L");
    // The rest pose is copied by value from the template before any step. It serves twice: as the
    // zero the copy's swing is measured from, and as the value the template must still have at the
    // end.
    Quaternion rest = original->transform()->Find("Root_M/Leg_L")->localRotation();
    float widest = 0;
    for (int i = 0; i < 40; ++i) {
        world.Step(1.0f / 60.0f);
        // A swinging leg passes through its rest pose, so one frame could show hardly any angle.
        // The largest angle over 40 frames, two thirds of a second, is kept instead.
        widest = std::max(widest, Quat::Angle(leg->localRotation(), rest));
    }
    EXPECT_EQ(AnimatorOf(copy)->currentStateName(), "walk");
    EXPECT_GT(widest, 15.0f);
    EXPECT_EQ(original->transform()->Find("Root_M/Leg_L")->localRotation(), rest) << "the template moved";
}

TEST_F(MonsterModelsTest, TheDrawnBodyTurnsWithTheModel) {
    GameObject* body = LiveBody(MonsterKind::Bunny);
    Transform* model = body->transform()->Find("model");
    // The turn is set on model alone, yet Mesh and Root_M hang beside it under the body, so they
    // follow through the stepped pose and not through the hierarchy. A dot product above 0.9 lets
    // them be up to about 25 degrees off +x.
    model->SetRotation(Quat::Euler(0, 90, 0));  // the monster turns to walk along +x
    Run(0.1f);
    for (const char* part : {"Mesh", "Root_M"}) {
        Vector3 ahead = body->transform()->Find(part)->forward();
        EXPECT_GT(Vec3::Dot(ahead, Vec3::right), 0.9f) << part;
    }
}

TEST_F(MonsterModelsTest, DeathLaysTheBodyOnItsSide) {
    GameObject* body = LiveBody(MonsterKind::Cat);
    AnimatorOf(body)->SetInteger("animation", 6);
    Run(1.0f);
    EXPECT_EQ(AnimatorOf(body)->currentStateName(), "death");
    Vector3 up = body->transform()->Find("Mesh")->up();
    // Standing or upside down the product is 1 or -1, lying on either side it is near 0. The limit
    // of 0.2 lets the body's up lean about 11 degrees from level.
    EXPECT_LT(std::fabs(Vec3::Dot(up, Vec3::up)), 0.2f) << "still standing";
}

TEST_F(MonsterModelsTest, LimbsWearTheFurTheBodyIsGiven) {
    GameObject* body = LiveBody(MonsterKind::Bear);
    MaterialPtr fur = MonsterModels::BodyMaterials(MonsterKind::Bear).back();
    // The fur is set on the body mesh alone; the limbs have renderers of their own and must pick
    // it up within the 3 frames that follow.
    body->transform()->Find("Mesh/Bear")->gameObject()->GetComponent<MeshRenderer>()->SetSharedMaterial(fur);
    Run(0.05f);
    for (const char* limb : {"Root_M/Leg_L", "Root_M/Leg_R", "Root_M/Spine1_M/Chest_M/Scapula_L/Shoulder_L",
                             "Root_M/Spine1_M/Chest_M/Scapula_R/Shoulder_R"})
        EXPECT_EQ(body->transform()->Find(limb)->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial(), fur) << limb;
}

TEST_F(MonsterModelsTest, MarkersForEveryMonster) {
    GameObject* shadow = MonsterModels::BuildShadow(world, templates->transform());
    GameObject* dot = MonsterModels::BuildMinimapMarker(world, templates->transform());
    GameObject* bar = MonsterModels::BuildHealthBar(world, templates->transform());
    EXPECT_EQ(shadow->name, "shadow");
    EXPECT_EQ(dot->name, "minimap");
    EXPECT_EQ(bar->name, "hp_bar");
    EXPECT_NE(bar->transform()->Find("fill"), nullptr);
    EXPECT_EQ(LayerMask::LayerToName(dot->layer), "minimap");
}

}  // namespace
}  // namespace td

namespace td {
namespace {

// From afar every part of a body, accessories included, may be drawn by its far look: it must
// be much cheaper and the same size, or the crowd would change shape as it walks away.
TEST_F(MonsterModelsTest, EveryPartHasACheaperFarLookOfTheSameSize) {
    for (MonsterKind kind : kKinds) {
        SCOPED_TRACE(MonsterModels::KindName(kind));
        GameObject* body = MonsterModels::BuildBody(world, templates->transform(), kind);
        size_t nearTriangles = 0, farTriangles = 0;
        // The argument true takes in inactive objects too, so accessories that are switched off
        // are measured with the rest.
        for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true)) {
            const Mesh& near = *r->mesh;
            SCOPED_TRACE(near.name);
            ASSERT_NE(near.coarse, nullptr);
            EXPECT_LE(near.coarse->triangleCount(), near.triangleCount());
            nearTriangles += near.triangleCount();
            farTriangles += near.coarse->triangleCount();
            Bounds a = near.bounds(), b = near.coarse->bounds();
            // The limits grow with the part: a centre may move by 15 percent of the half diagonal,
            // an extent may change by 20 percent. An extent of 0.1 may differ by 0.022. The added
            // 0.002 leaves room for parts that are flat along an axis, whose extent is near 0.
            EXPECT_LT(Vec3::Magnitude(a.center - b.center), 0.15f * Vec3::Magnitude(a.extents) + 0.002f);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], a.extents[i], 0.2f * a.extents[i] + 0.002f) << "axis " << i;
        }
        EXPECT_LE(farTriangles * 2, nearTriangles);  // every accessory choice counted, shown or not
    }
}

// Smaller still, the body's own parts (not the props, already a few faces) draw a tiny look:
// no dearer part by part and cheaper in all, and still the same size so a walker keeps its outline as it shrinks.
TEST_F(MonsterModelsTest, TheBodysPartsHaveATinyLookCheaperThanTheFarOneOfTheSameSize) {
    for (MonsterKind kind : kKinds) {
        SCOPED_TRACE(MonsterModels::KindName(kind));
        GameObject* body = MonsterModels::BuildBody(world, templates->transform(), kind);
        size_t farTriangles = 0, tinyTriangles = 0;
        int withTiny = 0;
        for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true)) {
            const Mesh& far = *r->mesh->coarse;
            if (!far.coarse) continue;
            SCOPED_TRACE(r->mesh->name);
            const Mesh& tiny = *far.coarse;
            ++withTiny;
            EXPECT_LE(tiny.triangleCount(), far.triangleCount());
            farTriangles += far.triangleCount();
            tinyTriangles += tiny.triangleCount();
            // The tiny look is measured against the far one, not the near one, so the tolerances
            // can add up: 1.2 times 1.2 allows an extent about 1.44 times that of the near mesh.
            Bounds a = far.bounds(), b = tiny.bounds();
            EXPECT_LT(Vec3::Magnitude(a.center - b.center), 0.15f * Vec3::Magnitude(a.extents) + 0.002f);
            for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], a.extents[i], 0.2f * a.extents[i] + 0.002f) << "axis " << i;
        }
        // Without this count the test would pass on a body with no tiny looks, as both sums would
        // be 0.
        EXPECT_GE(withTiny, 6);  // body, face, two legs, two arms
        EXPECT_LE(tinyTriangles * 3, farTriangles * 2) << tinyTriangles << " against " << farTriangles;
    }
}

// Far away a monster is drawn as one picture of its parts in the moment of its movement: the
// picture must hold every part of every kind (whatever it wears), and a walking, running or
// idling monster must pass through every moment of its loop while a moment lasts a while.
TEST_F(MonsterModelsTest, EveryKindIsPicturedWholeInEveryMomentOfItsLoops) {
    for (MonsterKind kind : kKinds) {
        SCOPED_TRACE(MonsterModels::KindName(kind));
        GameObject* body = LiveBody(kind);
        auto* group = body->transform()->Find("model")->gameObject()->GetComponent<ImpostorGroup>();
        ASSERT_NE(group, nullptr);
        std::vector<MeshRenderer*> pictured;
        for (const Ref<GameObject>& part : group->parts) {
            ASSERT_TRUE(part);
            for (MeshRenderer* r : part->GetComponentsInChildren<MeshRenderer>(true)) pictured.push_back(r);
        }
        for (MeshRenderer* r : body->GetComponentsInChildren<MeshRenderer>(true))
            if (r->gameObject()->name != "shadow" && r->gameObject()->name != "minimap") {
                EXPECT_NE(std::find(pictured.begin(), pictured.end(), r), pictured.end()) << r->gameObject()->name;
            }

        AnimatorOf(body)->SetInteger("animation", 18);
        std::set<int> moments;
        for (int i = 0; i < 60; ++i) {
            world.Step(1.0f / 60.0f);
            moments.insert(group->pose);
        }
        // The count must match exactly: a missed moment makes the set too small, and on top of a
        // full set one frame with -1 or with another loop's pose makes it too large.
        EXPECT_EQ(moments.size(), size_t(ProceduralPose::kImpostorSteps)) << "a walk's moments";
    }
    const int steps = ProceduralPose::kImpostorSteps;
    std::set<int> all;
    for (const char* state : {"walk", "run", "idle"})
        for (int k = 0; k < 4 * steps; ++k) {
            // With a loop 0.7 long, k moves the time through just under two loops at two samples a
            // moment. k equal to 2 * steps lands on 0.7 itself, where the pose must start again
            // and still be a valid one.
            int pose = ProceduralPose::ImpostorPose(state, 0.7f * float(k) / float(2 * steps), 0.7f);
            EXPECT_GE(pose, 0) << state;
            all.insert(pose);
        }
    EXPECT_EQ(all.size(), size_t(3 * steps)) << "each loop its own moments";
    // States that are not loops answer -1, meaning there is no moment of theirs to picture.
    for (const char* state : {"attack", "death", "throw", "roar"}) EXPECT_EQ(ProceduralPose::ImpostorPose(state, 0.3f, 0.8f), -1) << state;
}

}  // namespace
}  // namespace td
