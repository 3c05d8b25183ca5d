// The monster generator and the next-round preview: bodies dressed with one accessory per
// attachment point, markers, the default stat block, the boss variant.
#include "scene/GameFixture.h"

#include "characters/monsters/AnimalBase.h"
#include "characters/monsters/AnimalIdel.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "waves/MakeAnimalManager.h"
#include "waves/NextDayView.h"

#include <set>

namespace td {
namespace {

// Each test starts from a new boot of level 1, a level of five rounds; the preview test depends on
// that count.
class MakeAnimalManagerTest : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Boot(1);
    }
    MakeAnimalManager& maker() { return *MakeAnimalManager::Instance; }
    // Counts direct children by their own flag, so an inactive parent does not change the result.
    static int ActiveChildren(Transform* t) {
        int n = 0;
        for (Transform* c : t->children()) n += c->gameObject()->activeSelf() ? 1 : 0;
        return n;
    }
};

// The body is drawn at random, hence thirty tries: if the three are equally likely, the chance of
// missing one is about 3 * (2/3)^30, or 1 in 60,000.
TEST_F(MakeAnimalManagerTest, DressesEachBodyOnce) {
    std::set<std::string> bodies;
    for (int i = 0; i < 30; ++i) {
        GameObject* t = maker().GetNormal();
        ASSERT_NE(t, nullptr);
        EXPECT_FALSE(t->live()) << "a round template takes no steps";
        // Both counts are needed: childCount() finds spare accessories left hidden on the point,
        // ActiveChildren() finds a lone accessory that is switched off.
        for (const std::string* path : {&maker().body_path, &maker().head_path, &maker().weapon_path}) {
            Transform* point = t->transform()->Find(*path);
            ASSERT_NE(point, nullptr) << *path;
            EXPECT_EQ(point->childCount(), 1) << *path;
            EXPECT_EQ(ActiveChildren(point), 1) << *path;
        }
        for (const char* marker : {"minimap", "shadow"}) {
            Transform* m = t->transform()->Find(marker);
            ASSERT_NE(m, nullptr) << marker;
            EXPECT_EQ(m->localPosition(), Vector3(0, 0.01f, 0));
        }
        // Find gives null for the bodies this template does not have; the set gathers those met
        // over all the tries.
        for (const char* body : {"Mesh/Bear", "Mesh/Bunny", "Mesh/Cat"})
            if (Transform* b = t->transform()->Find(body)) {
                bodies.insert(body);
                EXPECT_NE(b->gameObject()->GetComponent<MeshRenderer>(), nullptr);
            }
        EXPECT_NE(t->transform()->Find(maker().face_mat_path), nullptr);
        EXPECT_EQ(t->transform()->Find("hp_bar"), nullptr);
        World::Current().Destroy(t);
    }
    EXPECT_EQ(bodies.size(), 3u);
}

TEST_F(MakeAnimalManagerTest, DefaultStatsAndTheBoss) {
    AnimalBase* normal = maker().GetNormal()->GetComponent<AnimalBase>();
    ASSERT_NE(normal, nullptr);
    EXPECT_TRUE(normal->is_copy);
    EXPECT_EQ(normal->chr_group, Group::P2);
    EXPECT_EQ(normal->monster_type, MonsterType::Normal);
    // The level_ figures are read after SetLevel. They equal those DayManagerTest sees on day 3,
    // so template and walking monster agree.
    normal->SetLevel(3);
    EXPECT_FLOAT_EQ(normal->level_hp, 130);
    EXPECT_FLOAT_EQ(normal->level_armor, 9);
    EXPECT_NEAR(normal->level_move_speed, 1.62f, 1e-5);
    EXPECT_FLOAT_EQ(normal->level_attack, 0);
    EXPECT_FLOAT_EQ(normal->death_delay, 2);

    GameObject* bossObj = maker().GetBoss();
    AnimalBase* boss = bossObj->GetComponent<AnimalBase>();
    EXPECT_EQ(boss->monster_type, MonsterType::Boss);
    EXPECT_TRUE(boss->is_show_hp_bar);
    EXPECT_NE(bossObj->transform()->Find("hp_bar"), nullptr);
    EXPECT_EQ(bossObj->transform()->localScale(), Vector3(1.5f));
    // Level 5 is the round in which DayManagerTest meets the boss on the board, with the same
    // figures.
    boss->SetLevel(5);
    EXPECT_FLOAT_EQ(boss->level_hp, 1120);
    EXPECT_FLOAT_EQ(boss->level_armor, 13);
}

TEST_F(MakeAnimalManagerTest, PreviewOfTheNextRound) {
    NextDayView& view = *NextDayView::Instance;
    // The preview model is the stand's only child, so the child count tells whether a round is
    // shown.
    Transform* stand = view.next_chr_parent->transform();
    // After the boot the preview shows round 2.
    ASSERT_EQ(stand->childCount(), 1);
    GameObject* shown = stand->GetChild(0)->gameObject();
    // The model is for show: it has AnimalIdel in place of ChrP2, the component of the monsters
    // the board lists.
    EXPECT_EQ(shown->GetComponent<ChrP2>(), nullptr);
    EXPECT_NE(shown->GetComponent<AnimalIdel>(), nullptr);
    EXPECT_EQ(shown->layer, LayerMask::NameToLayer("nextround"));
    EXPECT_EQ(view.txt_hp->text, "75");
    EXPECT_EQ(view.txt_armor->text, "7");
    EXPECT_EQ(view.txt_move_speed->text, "1.61");
    EXPECT_FALSE(view.txt_boss_obj->activeSelf());
    // On day 4 of a five-round level it shows the round-5 boss; on the last day nothing.
    while (!(clock().GetTime() == MTime(4, 1))) {
        Step();
        // Topped up every frame so that monsters reaching the house cannot end the run before the
        // awaited day.
        wallet().AddHeart(100);
    }
    Step();
    ASSERT_EQ(stand->childCount(), 1);
    EXPECT_TRUE(view.txt_boss_obj->activeSelf());
    EXPECT_EQ(view.txt_hp->text, "1120");
    // Testing for the exact hour works because the clock moves at most one hour a frame; the
    // target must lie ahead, or the loop would not end.
    while (!(clock().GetTime() == MTime(5, 1))) {
        Step();
        wallet().AddHeart(100);
    }
    Step();
    // Day 5 is the last of five rounds, so there is no round 6 to show and the stand is empty.
    EXPECT_EQ(stand->childCount(), 0);
    EXPECT_FALSE(view.txt_boss_obj->activeSelf());
}

}  // namespace
}  // namespace td
