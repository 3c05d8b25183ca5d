// The rock, the tower that drops in from above, and the two inert characters.
#include "characters/towers/TowerFixture.h"

#include "characters/towers/GatlingTower.h"
#include "characters/towers/NewTower.h"
#include "characters/towers/Rock1.h"
#include "characters/towers/RockTower.h"
#include "characters/towers/RocketTower.h"
#include "engine/ParticleSystem.h"

#include <cmath>

namespace td {
namespace {

// Runs on the fixture's emptied level 1, where preset RockTowers are kept, so the tests compare
// counts from before and after instead of expecting an empty board.
class ObstacleTest : public TowerFixture {
protected:
    // Effects still alive, in child order. Those already being destroyed are skipped, so with no
    // older effect ending in between, the entries past a saved count are the new ones.
    std::vector<GameObject*> Particles() {
        std::vector<GameObject*> out;
        for (Transform* c : board().particle_parent->transform()->children())
            if (!c->gameObject()->IsDestroying()) out.push_back(c->gameObject());
        return out;
    }
};

TEST_F(ObstacleTest, RockNeverAttacksTurnsItsModelByWholeDegreesAndRaisesDust) {
    const size_t before = Particles().size();
    board().AddItemP1(AStarNode(NodeDef::RockTower, 6, 11), 0, Star::Star1);
    auto* rock = dynamic_cast<RockTower*>(cell(6, 11).script.get());
    ASSERT_NE(rock, nullptr);
    ChrP2* m = Monster(7, 11);
    Step();
    ASSERT_TRUE(rock->chr_parent);
    const float turn = rock->chr_parent->transform()->localEulerAngles().y;
    EXPECT_NEAR(turn, std::round(turn), 1e-3f);
    // One puff from the board, one from the rock itself, both on the ground at 0.1.
    std::vector<GameObject*> puffs = Particles();
    ASSERT_EQ(puffs.size(), before + 2);
    for (size_t i = before; i < puffs.size(); ++i) {
        EXPECT_NEAR(puffs[i]->transform()->position().y, 0.1f, 1e-5f);
        // Cell x 6 lies at world x 2, since the board is shifted by 4 (see World()).
        EXPECT_NEAR(puffs[i]->transform()->position().x, 2, 1e-5f);
    }
    StepSeconds(3);
    EXPECT_TRUE(board().bullet_parent->transform()->children().empty());
    // Monster() sets recovery to zero, so a hit during the three seconds could not heal back
    // unnoticed.
    EXPECT_FLOAT_EQ(m->hp, m->level_hp);
    EXPECT_FALSE(rock->find_attack_target);
}

TEST_F(ObstacleTest, NewTowerDropsForOneAndAQuarterSecondsThenTheTowerWorks) {
    GameObject* drop = world().CreateObject("new_tower", board().monster_p1_parent->transform());
    GameObject* hook = world().CreateObject("tower_pos", drop->transform());
    auto* fall = drop->AddComponent<NewTower>();
    // The holder is destroyed on landing, so it is watched through a Ref; the raw pointer must not
    // be used after that.
    Ref<NewTower> falling = fall;
    // These fields have to be set before the first Step, which already builds the tower from them.
    fall->node = AStarNode(NodeDef::GatlingTower1, 6, 11);
    fall->level = 3;
    fall->tower_pos = hook;
    fall->dust = board().dust;
    const size_t listed = board().GetChrP1s().size();
    Step();
    ASSERT_TRUE(fall->chr_script);
    Ref<ChrP1> tower = fall->chr_script;
    EXPECT_EQ(cell(6, 11).value, NodeDef::GatlingTower1);
    EXPECT_EQ(cell(6, 11).obj.get(), tower->gameObject());
    EXPECT_EQ(tower->level, 3);
    EXPECT_TRUE(tower->is_stop);
    // The tolerance leaves room for the fall that may already have begun in this frame.
    EXPECT_NEAR(tower->transform()->position().y, 5, 0.1f);
    EXPECT_EQ(board().GetChrP1s().size(), listed) << "the falling tower is never registered";

    ChrP2* m = Monster(7, 11, 10000);
    // The Step above counts towards the fall too: 1.2 s more stays just short of 1.25 s, and the
    // next 0.1 s passes it.
    StepSeconds(1.2f);
    EXPECT_TRUE(tower->is_stop);
    EXPECT_TRUE(falling);
    StepSeconds(0.1f);
    EXPECT_FALSE(tower->is_stop);
    EXPECT_EQ(tower->transform()->parent(), board().monster_p1_parent->transform());
    // An exact comparison: landing has to put the tower on its cell coordinates, not merely near
    // where the fall ended.
    EXPECT_EQ(tower->transform()->localPosition(), Vector3(6, 0, 11));
    EXPECT_FALSE(falling) << "the falling holder is gone";
    StepSeconds(1.5f);
    EXPECT_LT(m->hp, m->level_hp) << "landed, the tower fires";
}

TEST_F(ObstacleTest, InertCharactersAndTheRocketMonster) {
    auto* stone = world().CreateObject("rock1", board().monster_p2_parent->transform())->AddComponent<Rock1>();
    stone->base_attack_range = 2;
    stone->SetLevel(1);
    stone->Damage(5.0f);
    StepSeconds(0.5f);
    // On a plain ChrBase the update turns a base range of 3 into 3.5, so a base of 2 would show
    // here as non-zero.
    EXPECT_FLOAT_EQ(stone->attack_range, 0) << "it never runs its stat update";
    // An update would have taken the gathered damage off the hit points; here it stays pending.
    EXPECT_FLOAT_EQ(stone->frame_damage, 5);

    // The rocket monster walks like any monster: it plans its route on its first frame.
    GameObject* obj = world().CreateObject("rocket_monster", board().monster_p2_parent->transform());
    obj->transform()->SetLocalPosition(Vector3(4, 0, 10));
    world().CreateObject("model", obj->transform());
    auto* walker = obj->AddComponent<RocketTower>();
    walker->base_hp = 10, walker->base_move_speed = 1.6f;
    walker->SetLevel(1);
    board().AddItemP2(walker);
    Step();
    EXPECT_FALSE(walker->nav_path.empty());
    const Vector3 at = obj->transform()->localPosition();
    StepSeconds(1);
    // At speed 1.6 a straight second covers about 1.6 units; the low bound allows for bends, which
    // shorten the straight-line distance.
    EXPECT_GT(Vec3::Distance(obj->transform()->localPosition(), at), 0.4f);
}

}  // namespace
}  // namespace td
