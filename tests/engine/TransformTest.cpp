#include "engine/World.h"

#include <gtest/gtest.h>

using namespace td;

namespace {
void ExpectNear(Vector3 a, Vector3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}
}  // namespace

TEST(Transform, WorldPlacementFollowsParents) {
    World world;
    // The board parent sits at (-4, 0, 0): cell (x, y) is at world (x - 4, 0, y).
    GameObject* board = world.CreateObject("monster_p1_parent");
    board->transform()->SetPosition({-4, 0, 0});
    GameObject* tower = world.CreateObject("tower", board->transform());
    tower->transform()->SetLocalPosition({7, 0, 9});
    ExpectNear(tower->transform()->position(), {3, 0, 9});

    board->transform()->SetLocalRotation(Quat::Euler(0, 90, 0));
    board->transform()->SetLocalScale({2, 2, 2});
    // +Z local turns toward +X world; scaled by 2.
    ExpectNear(tower->transform()->position(), Vector3(-4, 0, 0) + Vector3(18, 0, -14));
    ExpectNear(tower->transform()->InverseTransformPoint(tower->transform()->position()), {0, 0, 0});
    ExpectNear(tower->transform()->forward(), {1, 0, 0});

    tower->transform()->SetParent(nullptr, true);
    ExpectNear(tower->transform()->position(), Vector3(14, 0, -14));
    ExpectNear(tower->transform()->localScale(), {2, 2, 2});
}

TEST(Transform, FindWalksChildNamesAndSiblingOrder) {
    World world;
    GameObject* root = world.CreateObject("Mesh");
    GameObject* bear = world.CreateObject("Bear", root->transform());
    GameObject* a = world.CreateObject("Head", bear->transform());
    GameObject* b = world.CreateObject("Tail", bear->transform());
    EXPECT_EQ(root->transform()->Find("Bear/Head"), a->transform());
    EXPECT_EQ(root->transform()->Find("Bear/Nope"), nullptr);
    EXPECT_EQ(world.Find("Mesh/Bear/Tail"), b);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(bear->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // A parent may not become its own descendant.
    root->transform()->SetParent(a->transform());
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST(Transform, DeactivatingAParentHidesChildrenFromSteps) {
    World world;
    GameObject* p = world.CreateObject("p");
    GameObject* c = world.CreateObject("c", p->transform());
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(world.Find("c"), nullptr);
}
