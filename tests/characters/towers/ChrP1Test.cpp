// The tower on the real board: when it first attacks, which monster it keeps and picks at the
// edge of its range, the attack clock that restarts at 0, turning, experience up to level 10,
// stars, cores, and removal with its refund and sixty-second wreck.
#include "characters/towers/TowerFixture.h"

#include "characters/towers/CrystalTower.h"
#include "characters/towers/GatlingTower.h"
#include "characters/towers/RadarTower.h"
#include "engine/Time.h"
#include "interaction/TowerCountManager.h"

#include <cmath>

namespace td {
namespace {

// A tower that only notes when it starts an attack and at whom.
class ProbeTower : public ChrP1 {
    COMPONENT(ProbeTower)
public:
    std::vector<std::pair<double, const ChrP2*>> attacks;
    void SetAnimAttack() override { attacks.push_back({Time::timeAsDouble(), attack_target.get()}); }
};

class ChrP1Test : public TowerFixture {
protected:
    // A probe tower on cell (6, 11), world (2, 0, 11), with range 3 (3.5 with the half cell).
    ProbeTower* Probe(float interval = 2) {
        GameObject* obj = world().CreateObject("probe", board().monster_p1_parent->transform());
        obj->transform()->SetLocalPosition(Vector3(6, 0, 11));
        auto* t = obj->AddComponent<ProbeTower>();
        t->base_attack_interval = interval;
        t->base_attack_range = 3;
        t->SetLevel(1);
        return t;
    }
    double Now() const { return Time::timeAsDouble(); }
};

TEST_F(ChrP1Test, FirstAttackComesAboutOneSecondAfterPlacement) {
    for (float interval : {0.5f, 2.0f, 5.0f}) {
        Monster(7, 11);
        ProbeTower* t = Probe(interval);
        const double placed = Now();
        StepSeconds(1.5f);
        ASSERT_FALSE(t->attacks.empty()) << "interval " << interval;
        EXPECT_NEAR(t->attacks.front().first - placed, 1.0, 2.5 * LevelRunner::kFrame) << "interval " << interval;
        world().Destroy(t->gameObject());
        for (ChrP2* m : std::vector<ChrP2*>(board().GetChrP2s())) m->Death();
        Step();
    }
}

TEST_F(ChrP1Test, KeepsTheOldestTargetWhileItStaysInRange) {
    ChrP2* older = Monster(8.5f, 11);  // 2.5 away
    ChrP2* newer = Monster(7, 11);     // 1 away
    ProbeTower* t = Probe(0.5f);
    StepSeconds(1.2f);
    ASSERT_FALSE(t->attacks.empty());
    EXPECT_EQ(t->attacks.back().second, older);
    newer->transform()->SetLocalPosition(Vector3(6.2f, 0, 11));  // closer still: no switch
    StepSeconds(1);
    EXPECT_EQ(t->attacks.back().second, older);
    older->transform()->SetLocalPosition(Vector3(6, 0, 15));  // 4 away: out of range
    StepSeconds(1.2f);
    EXPECT_EQ(t->attacks.back().second, newer);
}

TEST_F(ChrP1Test, RangeEdgeKeepsATargetButNeverPicksOne) {
    // Range 3 plus the half cell: 3.5. Monster positions are exact in binary.
    ChrP2* m = Monster(9.5f, 11);  // exactly 3.5 away
    ProbeTower* t = Probe(0.5f);
    StepSeconds(1.5f);
    EXPECT_FALSE(t->find_attack_target);
    EXPECT_TRUE(t->attacks.empty());

    m->transform()->SetLocalPosition(Vector3(9.25f, 0, 11));  // 3.25: picked
    StepSeconds(0.6f);
    EXPECT_TRUE(t->find_attack_target);
    m->transform()->SetLocalPosition(Vector3(9.5f, 0, 11));  // back on the edge: kept
    StepSeconds(1.1f);
    EXPECT_TRUE(t->find_attack_target);
    EXPECT_EQ(t->attack_target.get(), m);
    m->transform()->SetLocalPosition(Vector3(9.5625f, 0, 11));  // just beyond: dropped
    StepSeconds(0.6f);
    EXPECT_FALSE(t->find_attack_target);
    EXPECT_EQ(t->attack_target.get(), nullptr);
}

TEST_F(ChrP1Test, AttackClockRestartsFromZeroWhenItRunsOutWithoutATarget) {
    ProbeTower* t = Probe(2);
    // First frame: the clock starts one second short of the interval and runs out a second later.
    Step();
    float before = t->attack_interval_time;
    double expiry = 0;
    for (int i = 0; i < 120 && expiry == 0; ++i) {
        Step();
        if (t->attack_interval_time < before) expiry = Now() - t->attack_interval_time;
        before = t->attack_interval_time;
    }
    ASSERT_GT(expiry, 0);
    EXPECT_LT(t->attack_interval_time, 2 * LevelRunner::kFrame);  // restarted at 0, no remainder
    StepSeconds(0.1f);
    Monster(7, 11);
    StepSeconds(2.5f);
    ASSERT_FALSE(t->attacks.empty());
    EXPECT_NEAR(t->attacks.front().first - expiry, 2.0, 2.5 * LevelRunner::kFrame);
}

TEST_F(ChrP1Test, AttackClockDropsTheRemainderOfEveryInterval) {
    // 0.51 s is 30.6 frames: each attack waits for the 31st frame after the last, so ten
    // intervals take 310 frames, not the 306 that carrying the remainder over would give.
    Monster(7, 11);
    ProbeTower* t = Probe(0.51f);
    StepSeconds(8);
    ASSERT_GE(t->attacks.size(), 11u);
    EXPECT_NEAR(t->attacks[10].first - t->attacks[0].first, 310 * LevelRunner::kFrame, 0.5 * LevelRunner::kFrame);
}

TEST_F(ChrP1Test, GunHeadTurnsToTheTargetWithinAngleOverTurnRate) {
    auto* t = Place<GatlingTower1>(NodeDef::GatlingTower1, 6, 11);
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(t->gun_head);
    Monster(9, 11);  // straight along +x: a 90 degree turn from +z
    Step();
    for (int i = 0; i < 40 && !t->find_attack_target; ++i) Step();
    ASSERT_TRUE(t->find_attack_target);
    StepSeconds(90.0f / t->per_second_rotate + 0.05f);
    EXPECT_LT(Vec3::Angle(t->gun_head->transform()->forward(), Vec3::right), 0.5f);
    // Facing it already: the next decided turn is complete in the next frame.
    for (int i = 0; i < 40 && t->find_cooling > 0.05f; ++i) Step();
    EXPECT_FALSE(t->finish_lookat);
    Step();
    EXPECT_TRUE(t->finish_lookat);
}

TEST_F(ChrP1Test, ExperienceRaisesLevelsUpToTen) {
    struct Case {
        Star star;  // stars 3 and 4 place tier 2, whose levels cost twice as much
        int level;
        int gained;
        int expect_level;
        float expect_exp;
    };
    const Case cases[] = {
        {Star::Star1, 1, 29, 1, 29},  {Star::Star1, 1, 30, 2, 0},  {Star::Star1, 1, 65, 3, 5},
        {Star::Star3, 1, 59, 1, 59},  {Star::Star3, 1, 60, 2, 0},  {Star::Star1, 4, 70, 6, 0},
        {Star::Star1, 9, 95, 10, 55}, {Star::Star1, 10, 500, 10, 0}, {Star::Star2, 9, 40, 10, 0},
    };
    int x = 3;
    for (const Case& c : cases) {
        ChrP1* t = Place(NodeDef::GatlingTower1, x, 12, c.star);
        ASSERT_NE(t, nullptr);
        t->SetLevel(c.level);
        t->AddExp(c.gained);
        EXPECT_EQ(t->level, c.expect_level) << "star " << int(c.star) << " level " << c.level << " +" << c.gained;
        EXPECT_FLOAT_EQ(t->exp, c.expect_exp) << "star " << int(c.star) << " level " << c.level << " +" << c.gained;
        if (c.expect_level == 10) {
            t->AddExp(1000);
            EXPECT_EQ(t->level, 10);
            EXPECT_FLOAT_EQ(t->exp, c.expect_exp);
        }
        x += 1;
    }
}

TEST_F(ChrP1Test, StarGradePicksTheTierAndEvenStarsUseLevelPlusTen) {
    struct Case {
        Star star;
        Ref<GameObject> Player::*tmpl;
        int stat_level;
    };
    const Case cases[] = {
        {Star::Star1, &Player::crossbow_tower1, 1}, {Star::Star2, &Player::crossbow_tower1, 11},
        {Star::Star3, &Player::crossbow_tower2, 1}, {Star::Star4, &Player::crossbow_tower2, 11},
        {Star::Star5, &Player::crossbow_tower3, 1},
    };
    int x = 3;
    for (const Case& c : cases) {
        board().AddItemP1(AStarNode(NodeDef::CrossbowTower1, x, 12), 0, c.star);
        ChrP1* t = cell(x, 12).script.get();
        const ChrP1* tmpl = (board().*c.tmpl)->GetComponent<ChrP1>();
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->rarity, tmpl->rarity) << "star " << int(c.star);
        EXPECT_EQ(t->level, 1);
        const float a = static_cast<float>(c.stat_level - 1);
        EXPECT_FLOAT_EQ(t->level_attack, tmpl->base_attack + a * tmpl->attack_grow_up_ratio) << "star " << int(c.star);
        EXPECT_FLOAT_EQ(t->level_attack_interval, tmpl->base_attack_interval - a * tmpl->attack_interval_grow_up_ratio);
        EXPECT_EQ(cell(x, 12).value, NodeDef::CrossbowTower1);  // the board keeps the kind it was given
        x += 1;
    }
}

TEST_F(ChrP1Test, RemovalRefundsByStarOnceAndLeavesAWreckForSixtySeconds) {
    const std::pair<Star, int> refunds[] = {
        {Star::Star1, 50}, {Star::Star2, 100}, {Star::Star3, 300}, {Star::Star4, 1200}, {Star::Star5, 6000}};
    int x = 3;
    for (auto [star, coins] : refunds) {
        ChrP1* t = Place(NodeDef::MortarTower1, x, 12, star);
        const int wallet_before = wallet().GetCoin(), towers_before = counts().GetTowerCount();
        t->Death(true, false);
        t->Death(true, false);
        EXPECT_EQ(wallet().GetCoin() - wallet_before, coins) << "star " << int(star);
        EXPECT_EQ(counts().GetTowerCount(), towers_before - 1);
        EXPECT_TRUE(t->is_death);
        x += 1;
    }
    // The last one is the star-5 wreck: it holds its cell until its bar is full.
    Ref<ChrP1> wreck = cell(7, 12).script;
    ASSERT_TRUE(wreck);
    StepSeconds(59.5f);
    EXPECT_EQ(cell(7, 12).value, NodeDef::MortarTower1);
    EXPECT_TRUE(wreck.Valid());
    StepSeconds(1);
    EXPECT_EQ(cell(7, 12).value, NodeDef::Empty);
    EXPECT_FALSE(wreck);
}

TEST_F(ChrP1Test, DetailTextsShowTheLevelValuesPlainly) {
    // Whatever the language, the numbers appear as short decimals in place of the placeholders.
    struct Case {
        NodeDef kind;
        std::vector<const char*> shown;
    };
    const Case cases[] = {
        {NodeDef::AcidTower1, {"12.5"}},
        {NodeDef::TeslaTower3, {"12.5"}},
        {NodeDef::CrystalTower1, {"2.25", "20"}},
        {NodeDef::RadarTower2, {"2.25", "0.75"}},
    };
    int x = 3;
    for (const Case& c : cases) {
        ChrP1* t = Place(c.kind, x++, 12, Star::Star1, 12.5f, 1, 2.25f);
        ASSERT_NE(t, nullptr);
        if (auto* crystal = dynamic_cast<CrystalTower*>(t)) crystal->tower_attack_speed = 20;
        if (auto* radar = dynamic_cast<RadarTower*>(t)) radar->tower_attack_range = 0.75f;
        const std::string text = t->GetDetailContent();
        for (const char* number : c.shown) EXPECT_NE(text.find(number), std::string::npos) << text;
        EXPECT_EQ(text.find("{0}"), std::string::npos) << text;
        EXPECT_EQ(text.find("\\n"), std::string::npos) << "line breaks restored: " << text;
        EXPECT_EQ(text.find("000"), std::string::npos) << "no padded decimals: " << text;
        EXPECT_FALSE(t->GetDetailName().empty());
    }
}

TEST_F(ChrP1Test, CoresChangeTheStatsOfEveryFrame) {
    ChrP1* t = Place(NodeDef::GatlingTower1, 6, 11, Star::Star1, 10, 1, 3);
    Step();
    EXPECT_FLOAT_EQ(t->attack_range, 3.5f);
    t->UpdateCoreFunc(UpdateCore::RangeUp);
    Step();
    EXPECT_FLOAT_EQ(t->attack_range, 4.5f);
    EXPECT_TRUE(t->update_core_status);
    t->UpdateCoreFunc(UpdateCore::Ruin);
    Step();
    EXPECT_FLOAT_EQ(t->attack_range, 3.5f);
    EXPECT_FLOAT_EQ(t->attack, 11.0f);

    // Flame: 80 through armour every second to every monster within 1.5, target or not. The
    // tower's own shots do nothing here.
    t->base_attack = 0;
    t->SetLevel(1);
    t->UpdateCoreFunc(UpdateCore::Flame);
    ChrP2* near = Monster(7.5f, 11);  // 1.5 away
    ChrP2* far = Monster(6, 12.51f);  // 1.51 away
    Step();
    t->flame_cooling = 0;
    const float near_hp = near->hp, far_hp = far->hp;
    StepSeconds(1.02f);
    EXPECT_FLOAT_EQ(near_hp - near->hp, 80);
    EXPECT_FLOAT_EQ(far->hp, far_hp);
}

}  // namespace
}  // namespace td
