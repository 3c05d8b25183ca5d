// Every tower family and tier builds a model that fits its cell, with a turning head whose
// muzzle leads where it aims; the rock has a model and nothing to aim.
#include "engine/MeshRenderer.h"
#include "engine/World.h"
#include "models/TowerBadges.h"
#include "models/TowerModels.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace td {
namespace {

struct Family {
    int base;
    const char* name;
    bool aims;  // the muzzle sits ahead of the head along its +z
};
const Family kFamilies[] = {{9, "acid", true},     {12, "crossbow", true}, {15, "mortar", true},  {18, "gatling", true},
                            {21, "mine", false},   {24, "gauss", true},    {27, "plasma", true},  {30, "tesla", false},
                            {36, "rocket", true},  {100, "radar", false},  {103, "crystal", false}};

// The farthest any drawn vertex reaches from the tower's vertical axis: what a turning head
// sweeps, whichever way it faces.
float Reach(GameObject* model) {
    Vector3 axis = model->transform()->position();
    float reach = 0;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
        Matrix4 m = r->transform()->localToWorldMatrix();
        for (const Vector3& v : r->mesh->vertices) {
            Vector3 w = Vector3(m * Vector4(v, 1)) - axis;
            reach = std::max(reach, std::hypot(w.x, w.z));
        }
    }
    return reach;
}

Bounds ModelBounds(GameObject* model, size_t* triangles = nullptr) {
    Bounds b;
    bool first = true;
    for (MeshRenderer* r : model->GetComponentsInChildren<MeshRenderer>(true)) {
        EXPECT_TRUE(r->mesh && r->mesh->IsValid()) << r->gameObject()->name;
        if (triangles) *triangles += r->mesh->triangleCount();
        Bounds rb = r->bounds();
        if (first) b = rb, first = false;
        b.Encapsulate(rb.min());
        b.Encapsulate(rb.max());
    }
    return b;
}

class TowerModelsTest : public ::testing::Test {
protected:
    World world;
    GameObject* Slot() { return world.CreateObject("tower"); }
};

TEST_F(TowerModelsTest, EveryFamilyAndTierHasAHeadThatAims) {
    for (const Family& f : kFamilies) {
        float lastHeight = 0;
        size_t lastTriangles = 0;
        for (int tier = 1; tier <= 3; ++tier) {
            SCOPED_TRACE(std::string(f.name) + " tier " + std::to_string(tier));
            GameObject* root = Slot();
            TowerModel m = BuildTowerModel(world, root->transform(), f.base + tier - 1);
            ASSERT_TRUE(m.model && m.head && m.muzzle && m.shadow && m.minimap);
            EXPECT_EQ(root->transform()->Find("model"), m.model->transform());
            EXPECT_TRUE(m.head->transform()->IsChildOf(m.model->transform()));
            EXPECT_EQ(m.head->name, "head");
            EXPECT_EQ(m.muzzle->name, "muzzle");
            EXPECT_TRUE(m.muzzle->transform()->IsChildOf(m.head->transform()));
            EXPECT_EQ(root->transform()->Find("shadow"), m.shadow->transform());
            EXPECT_EQ(root->transform()->Find("minimap"), m.minimap->transform());

            size_t triangles = 0;
            Bounds b = ModelBounds(m.model, &triangles);
            EXPECT_LE(Reach(m.model), 0.45f) << "leaves its cell";
            EXPECT_GE(b.min().y, -0.01f) << "sinks into the floor";
            // Each tier is grander than the one before: more detail, never shorter.
            EXPECT_GT(triangles, lastTriangles);
            EXPECT_GE(b.size().y, lastHeight - 0.01f);
            lastTriangles = triangles, lastHeight = b.size().y;

            if (f.aims) {
                // Turning the head carries the muzzle round with it, ahead of the head.
                for (float yaw : {0.0f, 90.0f, 200.0f}) {
                    m.head->transform()->SetRotation(Quat::Euler(0, yaw, 0));
                    Vector3 lead = m.muzzle->transform()->position() - m.head->transform()->position();
                    EXPECT_GT(Vec3::Dot(lead, m.head->transform()->forward()), 0.15f) << "yaw " << yaw;
                }
            }
        }
    }
}

// On the board a tower is a few dozen pixels across and its meshes draw their far looks: each
// the same size as the mesh and no dearer, the tower as a whole much cheaper (its round parts
// with the sides they need there), or the board would pay for curves nobody sees.
TEST_F(TowerModelsTest, EveryFamilyAndTierHasACheaperFarLookOfTheSameSize) {
    size_t allNear = 0, allFar = 0;
    for (const Family& f : kFamilies)
        for (int tier = 1; tier <= 3; ++tier) {
            SCOPED_TRACE(std::string(f.name) + " tier " + std::to_string(tier));
            TowerModel m = BuildTowerModel(world, Slot()->transform(), f.base + tier - 1);
            size_t nearTriangles = 0, farTriangles = 0;
            for (MeshRenderer* r : m.model->GetComponentsInChildren<MeshRenderer>(true)) {
                const Mesh& near = *r->mesh;
                SCOPED_TRACE(near.name);
                const Mesh& far = near.coarse ? *near.coarse : near;
                if (near.coarse) {
                    EXPECT_LT(far.triangleCount(), near.triangleCount());
                }
                nearTriangles += near.triangleCount();
                farTriangles += far.triangleCount();
                Bounds a = near.bounds(), b = far.bounds();
                EXPECT_LT(Vec3::Magnitude(a.center - b.center), 0.02f * Vec3::Magnitude(a.extents));
                for (int i = 0; i < 3; ++i) EXPECT_NEAR(b.extents[i], a.extents[i], 0.04f * a.extents[i] + 0.002f) << "axis " << i;
            }
            EXPECT_LE(farTriangles * 20, nearTriangles * 17) << farTriangles << " against " << nearTriangles;
            allNear += nearTriangles;
            allFar += farTriangles;
        }
    EXPECT_LE(allFar * 2, allNear) << allFar << " against " << allNear;
}

TEST_F(TowerModelsTest, FamilyPartsTheBehaviourNeeds) {
    // Gatling: a barrel cluster of 3, 4 and 5 barrels that spins about its own z.
    for (int tier = 1; tier <= 3; ++tier) {
        TowerModel m = BuildTowerModel(world, Slot()->transform(), 17 + tier);
        ASSERT_NE(m.barrel, nullptr);
        EXPECT_EQ(m.barrel->name, "barrel");
        EXPECT_TRUE(m.barrel->transform()->IsChildOf(m.head->transform()));
    }
    // Rockets: two launchers, four at the top tier, named for the shell points.
    struct Case {
        int def;
        std::vector<std::string> names;
    };
    for (const Case& c : {Case{36, {"muzzle", "muzzle2"}}, {37, {"muzzle", "muzzle2"}}, {38, {"muzzle", "muzzle2", "muzzle3", "muzzle4"}}}) {
        TowerModel m = BuildTowerModel(world, Slot()->transform(), c.def);
        ASSERT_EQ(m.launchers.size(), c.names.size()) << c.def;
        for (size_t i = 0; i < c.names.size(); ++i) EXPECT_EQ(m.launchers[i]->name, c.names[i]);
        EXPECT_EQ(m.muzzle, m.launchers.front());
    }
    // Mines stay flat enough to walk over.
    for (int def : {21, 22, 23}) {
        TowerModel m = BuildTowerModel(world, Slot()->transform(), def);
        EXPECT_LE(ModelBounds(m.model).max().y, 0.2f) << def;
    }
}

TEST_F(TowerModelsTest, RockHasAModelToTurnAndNoHead) {
    GameObject* root = Slot();
    TowerModel m = BuildTowerModel(world, root->transform(), 106);
    ASSERT_NE(m.model, nullptr);
    EXPECT_EQ(m.model->name, "model");
    EXPECT_EQ(m.head, nullptr);
    EXPECT_LE(Reach(m.model), 0.45f);
    EXPECT_NE(root->transform()->Find("shadow"), nullptr);
}

TEST_F(TowerModelsTest, ValuesThatAreNotTowersBuildNothing) {
    for (int def : {0, 1, 6, 7, 34, 50, 107, 255}) {
        GameObject* root = Slot();
        TowerModel m = BuildTowerModel(world, root->transform(), def);
        EXPECT_EQ(m.model, nullptr) << def;
        EXPECT_EQ(root->transform()->childCount(), 0) << def;
    }
}

TEST_F(TowerModelsTest, StarIconsShowOneGradeAtATime) {
    GameObject* stars = TowerBadges::BuildStarIcons(world, Slot()->transform());
    ASSERT_EQ(stars->transform()->childCount(), 5);
    for (int i = 0; i < 5; ++i) {
        GameObject* icon = stars->transform()->GetChild(i)->gameObject();
        EXPECT_EQ(icon->name, "star" + std::to_string(i + 1));
        EXPECT_EQ(icon->activeSelf(), i == 0);
    }
}

TEST_F(TowerModelsTest, BarsFillFromTheLeftAndClamp) {
    GameObject* bar = TowerBadges::BuildBar(world, Slot()->transform(), Color::White(), 0.7f);
    Transform* fill = bar->transform()->Find("fill");
    ASSERT_NE(fill, nullptr);
    struct Case {
        float set, scale;
    };
    for (Case c : {Case{0.25f, 0.25f}, {1.0f, 1.0f}, {-1.0f, 0.0f}, {3.0f, 1.0f}}) {
        TowerBadges::SetBarFill(bar, c.set);
        EXPECT_FLOAT_EQ(fill->localScale().x, c.scale);
    }
    // The left end stays put as the bar empties.
    TowerBadges::SetBarFill(bar, 0.5f);
    Vector3 left = fill->TransformPoint({0, 0, 0});
    TowerBadges::SetBarFill(bar, 0.1f);
    EXPECT_NEAR(Vec3::Distance(left, fill->TransformPoint({0, 0, 0})), 0.0f, 1e-5f);
}

TEST_F(TowerModelsTest, RangeDiscScalesToTheRangeOnTheGround) {
    GameObject* disc = TowerBadges::BuildRangeDisc(world, Slot()->transform());
    EXPECT_FALSE(disc->activeSelf());
    disc->transform()->SetLocalScale({2 * 3.0f, 2 * 3.0f, 1});  // a range of 3
    Bounds b = disc->GetComponent<MeshRenderer>()->bounds();
    EXPECT_NEAR(b.size().x, 6.0f, 1e-3f);
    EXPECT_NEAR(b.size().z, 6.0f, 1e-3f);
    EXPECT_LT(b.size().y, 0.01f) << "lies flat";
}

TEST_F(TowerModelsTest, CoreBadgesForTheThreeCores) {
    std::set<std::string> names;
    for (int core : {1, 2, 3}) {
        GameObject* badge = TowerBadges::BuildCoreBadge(world, Slot()->transform(), core);
        ASSERT_NE(badge, nullptr);
        names.insert(badge->name);
    }
    EXPECT_EQ(names.size(), 3u);
    EXPECT_EQ(TowerBadges::BuildCoreBadge(world, Slot()->transform(), 0), nullptr);
    EXPECT_EQ(TowerBadges::BuildCoreBadge(world, Slot()->transform(), 4), nullptr);
}

}  // namespace
}  // namespace td
