/*
 * Checks that a Transform derives world placement from its local values and its parents, and that
 * the way back into local space undoes it. The tests build small parent chains in a World of their
 * own, move a link, then compare what is read below it with hand-worked numbers or with the world
 * matrices. The rest covers lookup by path, sibling order, a refused parent loop and how a
 * parent's active flag reaches its children.
 */
#include "engine/World.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace td;

namespace {
// The tolerance is absolute and applies per axis, since sines and cosines leave rounding errors
// that exact equality would reject.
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

    // The tower's local (7, 0, 9) is doubled to (14, 0, 18), then turned to (18, 0, -14), because
    // +X goes to -Z. The board's own position is neither scaled nor turned.
    board->transform()->SetLocalRotation(Quat::Euler(0, 90, 0));
    board->transform()->SetLocalScale({2, 2, 2});
    // +Z local turns toward +X world; scaled by 2.
    ExpectNear(tower->transform()->position(), Vector3(-4, 0, 0) + Vector3(18, 0, -14));
    ExpectNear(tower->transform()->InverseTransformPoint(tower->transform()->position()), {0, 0, 0});
    ExpectNear(tower->transform()->forward(), {1, 0, 0});

    // True keeps the world placement, so with no parent left the tower's local scale has to take
    // over the board's 2.
    tower->transform()->SetParent(nullptr, true);
    ExpectNear(tower->transform()->position(), Vector3(14, 0, -14));
    ExpectNear(tower->transform()->localScale(), {2, 2, 2});
}

// World placement is kept once worked out; whichever link of a chain moves, and however it
// moves, every object below reads its new placement (checked against the matrices, which are
// always worked out afresh).
TEST(Transform, KeptWorldPlacementFollowsEveryChangeUpTheChain) {
    struct Change {
        const char* what;
        int link;  // 0 the root, 1 the middle, 2 the leaf
        std::function<void(Transform*)> apply;
    };
    const std::vector<Change> changes = {
        {"local position", 0, [](Transform* t) { t->SetLocalPosition({1, 2, 3}); }},
        {"local rotation", 0, [](Transform* t) { t->SetLocalRotation(Quat::Euler(0, 90, 0)); }},
        {"local scale", 0, [](Transform* t) { t->SetLocalScale({2, 2, 2}); }},
        {"world position", 1, [](Transform* t) { t->SetPosition({5, 0, 5}); }},
        {"world rotation", 1, [](Transform* t) { t->SetRotation(Quat::Euler(30, 0, 0)); }},
        {"rotate about itself", 1, [](Transform* t) { t->Rotate({0, 45, 0}); }},
        {"translate", 1, [](Transform* t) { t->Translate({0, 0, 1}); }},
        {"euler angles", 0, [](Transform* t) { t->SetLocalEulerAngles({0, 0, 60}); }},
        {"new parent", 1, [](Transform* t) { t->SetParent(nullptr, false); }},
        {"leaf moved", 2, [](Transform* t) { t->SetLocalPosition({0, 1, 0}); }},
    };
    // A fresh world for each change keeps earlier changes from adding up.
    for (const Change& change : changes) {
        World world;
        Transform* chain[3];
        chain[0] = world.CreateObject("root")->transform();
        chain[1] = world.CreateObject("middle", chain[0])->transform();
        chain[2] = world.CreateObject("leaf", chain[1])->transform();
        chain[0]->SetLocalPosition({-4, 0, 0});
        chain[1]->SetLocalPosition({2, 0, 1});
        chain[1]->SetLocalRotation(Quat::Euler(0, 30, 0));
        // Before any change the middle is at (-2, 0, 1), and its 30 degree turn puts the leaf near
        // (-1.5, 0, 1.87).
        chain[2]->SetLocalPosition({0, 0, 1});
        chain[2]->position(), chain[2]->rotation();  // kept from here on, the links above unread
        const Vector3 probe{1, 2, 3};
        chain[2]->InverseTransformPoint(probe);  // and the way back down, through every link
        change.apply(chain[change.link]);
        for (Transform* t : chain) {
            SCOPED_TRACE(std::string(change.what) + ", " + t->gameObject()->name);
            ExpectNear(t->position(), Vector3(t->localToWorldMatrix()[3]));
            // With w = 0 the translation drops out; normalizing removes the scale, which would
            // give length 2 in the local scale case.
            ExpectNear(t->forward(), glm::normalize(Vector3(t->localToWorldMatrix() * glm::vec4(0, 0, 1, 0))));
            ExpectNear(t->InverseTransformPoint(probe), Vector3(t->worldToLocalMatrix() * glm::vec4(probe, 1)));
        }
    }
}

TEST(Transform, FindWalksChildNamesAndSiblingOrder) {
    World world;
    GameObject* root = world.CreateObject("Mesh");
    GameObject* bear = world.CreateObject("Bear", root->transform());
    GameObject* a = world.CreateObject("Head", bear->transform());
    GameObject* b = world.CreateObject("Tail", bear->transform());
    EXPECT_EQ(root->transform()->Find("Bear/Head"), a->transform());
    EXPECT_EQ(root->transform()->Find("Bear/Nope"), nullptr);
    // A world path starts with the root's own name, while a Transform's path starts at its
    // children.
    EXPECT_EQ(world.Find("Mesh/Bear/Tail"), b);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(bear->transform()->GetChild(0), b->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 1);
    // A parent may not become its own descendant.
    root->transform()->SetParent(a->transform());
    // Head is below Bear, which is below Mesh, so the refused call would have closed a loop.
    EXPECT_EQ(root->transform()->parent(), nullptr);
}

TEST(Transform, DeactivatingAParentHidesChildrenFromSteps) {
    World world;
    GameObject* p = world.CreateObject("p");
    GameObject* c = world.CreateObject("c", p->transform());
    p->SetActive(false);
    EXPECT_TRUE(c->activeSelf());
    // The child's own flag stays true; only the state combined with its parents turns false, and
    // the world's lookup by name goes by that.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_EQ(world.Find("c"), nullptr);
}
