// What one attack of each firing family releases: the projectile, its values, the effects it
// carries and the tier differences, the delays between the start and the release, the mine
// that removes itself, the tesla that strikes the oldest monsters in range and the rockets
// that die with their tower.
#include "characters/towers/TowerFixture.h"

#include "characters/towers/AcidTower.h"
#include "characters/towers/CrossbowTower.h"
#include "characters/towers/GatlingTower.h"
#include "characters/towers/GaussTower.h"
#include "characters/towers/MineTower.h"
#include "characters/towers/MortarTower.h"
#include "characters/towers/PlasmaTower.h"
#include "characters/towers/Rocket1Tower.h"
#include "characters/towers/TeslaTower.h"
#include "combat/ArmourPiercingDamage.h"
#include "combat/Arrow.h"
#include "combat/BuffLowerMoveSpeed.h"
#include "combat/FireBurn.h"
#include "combat/FireShell.h"
#include "combat/GasBom.h"
#include "combat/GatlingShell.h"
#include "combat/Lightning.h"
#include "combat/Missile.h"
#include "combat/MortarShell.h"
#include "combat/PlasmaShell.h"
#include "combat/PoisonBuff.h"

#include <set>

namespace td {
namespace {

// Starts attacks by hand and inspects the projectiles they release. Armed places a tower, lets one
// frame work out its current stats and then stops it, so that its own clock starts nothing; Fire
// sets the target and calls SetAnimAttack directly. The tests then look for shells at once or step
// until one appears, which pins down the delay of each family. Cases that loop over tiers remove
// tower and monster and wait a little, so that leftover shells are not counted in the next round.
class FamiliesTest : public TowerFixture {
protected:
    // A tower on cell (6, 11) whose own clock is held, so only the attacks a test starts happen.
    // Its current stats are those of its first frame.
    template <class T>
    T* Armed(NodeDef kind, Star star = Star::Star1, float attack = 10, float range = 3) {
        // The long interval alone would not keep the tower quiet, since a new tower's first attack
        // comes about a second after placement; the Stop below does that.
        T* t = Place<T>(kind, 6, 11, star, attack, 1000, range);
        EXPECT_NE(t, nullptr) << NodeDefName(kind);
        Step();
        t->Stop();
        return t;
    }
    static void Fire(ChrP1* t, ChrP2* target) {
        // Sets both the target and its flag, as if the tower had found the monster itself, so
        // neither range nor clock decides whether the attack starts.
        t->attack_target = target;
        t->find_attack_target = true;
        t->SetAnimAttack();
    }
    // Stars 1 and 2 are tier 1, stars 3 and 4 tier 2, star 5 tier 3; the result less one indexes
    // the per-tier tables in the tests.
    static int Tier(Star s) { return s == Star::Star5 ? 3 : s >= Star::Star3 ? 2 : 1; }
};

// The first star of each tier, so a loop over them meets each tier once.
const Star kTiers[] = {Star::Star1, Star::Star3, Star::Star5};

TEST_F(FamiliesTest, AcidBombSlowsUniquelyAndPoisonsAfterATenthOfASecond) {
    const float slow[] = {0.3f, 0.4f, 0.5f};
    for (Star star : kTiers) {
        auto* t = Armed<AcidTower>(NodeDef::AcidTower1, star, 12);
        // Raised from 1 so that the level's part in buffLevel can be told from the tier's: at tier
        // 2 the expected value is 4 + 30 = 34.
        t->level = 4;
        ChrP2* m = Monster(8, 11);
        Fire(t, m);
        StepSeconds(0.05f);
        EXPECT_TRUE(Shells<GasBom>().empty()) << "released at once";
        GasBom* bomb = StepUntilShell<GasBom>(0.1f);
        ASSERT_NE(bomb, nullptr);
        EXPECT_EQ(bomb->source.get(), t);
        EXPECT_EQ(bomb->target.get(), m);
        EXPECT_FLOAT_EQ(bomb->speed, 5);
        EXPECT_FLOAT_EQ(bomb->range, 1);
        ASSERT_EQ(bomb->buffs.size(), 2u);
        auto* s = dynamic_cast<BuffLowerMoveSpeed*>(bomb->buffs[0].get());
        auto* p = dynamic_cast<PoisonBuff*>(bomb->buffs[1].get());
        ASSERT_TRUE(s && p);
        // The slow is unique on a monster and the poison is not, so the two effects have to be
        // told apart by their place in the list: slow first, poison second.
        EXPECT_TRUE(s->is_only);
        EXPECT_FALSE(p->is_only);
        EXPECT_FLOAT_EQ(s->lower_move_speed_rote, slow[Tier(star) - 1]);
        EXPECT_FLOAT_EQ(p->damage_sec, 12);
        EXPECT_FLOAT_EQ(s->time, 3);
        EXPECT_FLOAT_EQ(p->time, 3);
        EXPECT_EQ(s->buffLevel, 4 + 15 * Tier(star));
        EXPECT_EQ(p->buffLevel, 4 + 15 * Tier(star));
        EXPECT_EQ(s->source.get(), t);
        t->Death(false, true);
        m->Death();
        // Time for the bomb to go, since the next round expects to find none right after its own
        // attack starts.
        StepSeconds(2);
    }
}

TEST_F(FamiliesTest, CrossbowBoltCarriesAllItsDamageInAPiercingEffect) {
    const float speed[] = {6, 7, 7}, piercing[] = {0.3f, 0.4f, 0.4f};
    for (Star star : kTiers) {
        auto* t = Armed<CrossbowTower>(NodeDef::CrossbowTower1, star, 20);
        ChrP2* m = Monster(8, 11);
        Fire(t, m);
        StepSeconds(0.55f);
        EXPECT_TRUE(Shells<BulletBase>().empty()) << "released before 0.6 s";
        // Searches by the base class, so a projectile of another kind would be caught and fail the
        // cast instead of going unseen.
        auto* bolt = dynamic_cast<Arrow*>(StepUntilShell<BulletBase>(0.1f));
        ASSERT_NE(bolt, nullptr);
        // The bolt itself does no damage; the tower's 20 travels in the effect, which also holds
        // the piercing share. Damage on the bolt as well would count the hit twice.
        EXPECT_FLOAT_EQ(bolt->damage, 0);
        EXPECT_FLOAT_EQ(bolt->speed, speed[Tier(star) - 1]);
        EXPECT_EQ(bolt->target.get(), m);
        ASSERT_EQ(bolt->buffs.size(), 1u);
        auto* pierce = dynamic_cast<ArmourPiercingDamage*>(bolt->buffs[0].get());
        ASSERT_NE(pierce, nullptr);
        EXPECT_FLOAT_EQ(pierce->damage, 20);
        EXPECT_FLOAT_EQ(pierce->armour_piercing, piercing[Tier(star) - 1]);
        EXPECT_FLOAT_EQ(pierce->time, 1);
        t->Death(false, true);
        m->Death();
        StepSeconds(2);
    }
}

TEST_F(FamiliesTest, GatlingBarrelTurnsOneBarrelPerShot) {
    const std::pair<Star, int> barrels[] = {{Star::Star1, 3}, {Star::Star3, 4}, {Star::Star5, 5}};
    for (auto [star, n] : barrels) {
        auto* t = Armed<GatlingTower>(NodeDef::GatlingTower1, star, 7);
        ASSERT_TRUE(t->barrel);
        ChrP2* m = Monster(8, 11);
        Transform* barrel = t->barrel->transform();
        const Quaternion start = barrel->localRotation();
        Fire(t, m);
        // A shot turns the barrel by a full circle over the number of barrels: 120 degrees for 3,
        // 90 for 4 and 72 for 5. Both the turn and the shell are there without a frame in between.
        EXPECT_NEAR(Quat::Angle(start, barrel->localRotation()), 360.0f / static_cast<float>(n), 0.1f);
        ASSERT_EQ(Shells<GatlingShell>().size(), 1u);
        EXPECT_FLOAT_EQ(Shells<GatlingShell>()[0]->damage, 7);
        // With the shot above this makes n - 1 shots. For 3 barrels the loop runs once, leaving
        // the barrel at 240 degrees, and the last shot closes the circle.
        for (int i = 1; i < n - 1; ++i) Fire(t, m);
        EXPECT_GT(Quat::Angle(start, barrel->localRotation()), 1.0f) << "one shot short of the full turn";
        Fire(t, m);
        EXPECT_NEAR(Quat::Angle(start, barrel->localRotation()), 0.0f, 0.1f) << n << " shots make the full turn";
        t->Death(false, true);
        m->Death();
        StepSeconds(1);
    }
}

TEST_F(FamiliesTest, GaussFireConeUsesTheRangeWithItsCore) {
    auto* t = Armed<GaussTower>(NodeDef::GaussTower1, Star::Star1, 9, 3);
    t->UpdateCoreFunc(UpdateCore::RangeUp);
    // A stopped tower does not work out its stats again, so it is let go for one frame to take in
    // the core and then held as before.
    t->Resume();
    Step();
    t->Stop();
    ChrP2* m = Monster(8, 11);
    Fire(t, m);
    auto shells = Shells<FireShell>();
    ASSERT_EQ(shells.size(), 1u);
    FireShell* fire = shells[0];
    // Base range 3, half a cell and 1 from the core make 4.5: the cone follows the current range,
    // not the base one.
    EXPECT_FLOAT_EQ(fire->attack_range, 4.5f);
    EXPECT_EQ(fire->shell_pos.get(), t->shell_pos.get());
    EXPECT_EQ(fire->target.get(), m);
    ASSERT_EQ(fire->buffs.size(), 1u);
    auto* burn = dynamic_cast<FireBurn*>(fire->buffs[0].get());
    ASSERT_NE(burn, nullptr);
    EXPECT_FLOAT_EQ(burn->damage_500ms, 9);
    EXPECT_FLOAT_EQ(burn->time, 2);
}

TEST_F(FamiliesTest, MineGoesOffOnceHittingUpToItsRangePlusOneAndRemovesItself) {
    // The blast reaches one further than the current range, 2 + 1 = 3. The distances 3.0 and
    // 3.0625 are exact in binary, so the edge is tested without rounding.
    auto* t = Armed<MineTower>(NodeDef::MineTower1, Star::Star1, 50, 1.5f);  // current range 2
    ChrP2* edge = Monster(9, 11);          // 3.0 away: inclusive
    ChrP2* beyond = Monster(6, 7.9375f);   // 3.0625 away
    const int coins = wallet().GetCoin(), towers = counts().GetTowerCount();
    Fire(t, edge);
    // The second start must not lead to a second blast or to the tower being counted out twice.
    Fire(t, edge);  // a second start before it goes off
    // The mine still stands at 0.65 s and has gone off by 0.75 s, so the blast falls between the
    // two.
    StepSeconds(0.65f);
    EXPECT_EQ(cell(6, 11).value, NodeDef::MineTower1);
    StepSeconds(0.1f);
    EXPECT_FLOAT_EQ(edge->level_hp - edge->hp, 50);
    EXPECT_FLOAT_EQ(beyond->hp, beyond->level_hp);
    EXPECT_EQ(cell(6, 11).value, NodeDef::Empty);
    EXPECT_EQ(counts().GetTowerCount(), towers - 1);
    // A mine that used itself up pays no refund, unlike a tower removed with one.
    EXPECT_EQ(wallet().GetCoin(), coins);
    StepSeconds(1);
    EXPECT_FLOAT_EQ(edge->level_hp - edge->hp, 50) << "went off once";
    EXPECT_EQ(counts().GetTowerCount(), towers - 1);
}

TEST_F(FamiliesTest, MortarShellsGrowWithTheTier) {
    for (Star star : kTiers) {
        auto* t = Armed<MortarTower>(NodeDef::MortarTower1, star, 30);
        // Tier 1 keeps the scale of the shell's template, which is read here, while tiers 2 and 3
        // replace it with fixed sizes.
        const float authored = t->shell->transform()->localScale().x;
        const float expected[] = {authored, 0.15f, 0.2f};
        ChrP2* m = Monster(8, 11);
        Fire(t, m);
        MortarShell* shell = StepUntilShell<MortarShell>(0.1f);
        ASSERT_NE(shell, nullptr);
        EXPECT_FLOAT_EQ(shell->transform()->localScale().x, expected[Tier(star) - 1]);
        EXPECT_FLOAT_EQ(shell->transform()->localScale().z, expected[Tier(star) - 1]);
        EXPECT_FLOAT_EQ(shell->damage, 30);
        EXPECT_FLOAT_EQ(shell->ranage, 1);
        EXPECT_FLOAT_EQ(shell->speed, 5);
        // The shell carries no link back to its tower, unlike the acid bomb, whose source is set.
        EXPECT_FALSE(shell->source);
        t->Death(false, true);
        m->Death();
        StepSeconds(2);
    }
}

TEST_F(FamiliesTest, PlasmaBeamPointsLikeTheGunAndTakesItsLengthByTier) {
    const float speed[] = {0, 7, 7};
    for (Star star : kTiers) {
        auto* t = Armed<PlasmaTower>(NodeDef::PlasmaTower1, star, 40, 3);
        ChrP2* m = Monster(7, 12);
        // The tower is stopped, so its head is turned by hand. The monster is one cell along x and
        // one along z, which is the same 45 degrees.
        t->gun_head->transform()->SetRotation(Quat::Euler(0, 45, 0));
        const float authored = t->shell->GetComponent<PlasmaShell>()->attack_range;
        Fire(t, m);
        auto beams = Shells<PlasmaShell>();
        ASSERT_EQ(beams.size(), 1u);
        PlasmaShell* beam = beams[0];
        EXPECT_LT(Quat::Angle(beam->transform()->rotation(), Quat::Euler(0, 45, 0)), 0.01f);
        EXPECT_FLOAT_EQ(beam->speed, speed[Tier(star) - 1]);
        EXPECT_FLOAT_EQ(beam->damage, 40);
        // The tier-1 beam stands still and takes the tower's current range, 3 + 0.5; the moving
        // beams of the higher tiers keep the length of their template.
        EXPECT_FLOAT_EQ(beam->attack_range, star == Star::Star1 ? 3.5f : authored);
        t->Death(false, true);
        m->Death();
        StepSeconds(1);
    }
}

TEST_F(FamiliesTest, RocketSalvoLeavesLauncherByLauncherAndDiesWithItsTower) {
    struct Case {
        Star star;
        float destroy_after;  // 0: never
        size_t rockets;
    };
    // A tier-1 tower fires two rockets and a tier-3 tower four. Destroyed 0.3 s into its salvo,
    // the tier-3 tower has released two, and the other two must not follow.
    const Case cases[] = {{Star::Star1, 0, 2}, {Star::Star5, 0, 4}, {Star::Star5, 0.3f, 2}};
    for (const Case& c : cases) {
        auto* t = Armed<Rocket1Tower>(NodeDef::Rocket1Tower1, c.star, 15);
        ChrP2* m = Monster(9, 11);
        std::vector<GameObject*> points = {t->shell_pos.get(), t->shell_pos2.get()};
        if (auto* four = dynamic_cast<Rocket1Tower3*>(t)) points = {t->shell_pos.get(), t->shell_pos2.get(), four->shell_pos3.get(), four->shell_pos4.get()};
        std::vector<Vector3> from;
        // Launcher positions are noted before firing, because in the last case the tower is gone
        // before the comparison.
        for (GameObject* p : points) from.push_back(p->transform()->position());
        std::set<const Missile*> seen;
        std::vector<Vector3> starts;
        auto look = [&] {
            for (Missile* r : Shells<Missile>())
                if (seen.insert(r).second) {
                    starts.push_back(r->transform()->position());
                    EXPECT_FLOAT_EQ(r->speed, 5);
                    EXPECT_FLOAT_EQ(r->damage, 15);
                    EXPECT_EQ(r->target.get(), m);
                }
        };
        Fire(t, m);
        look();
        EXPECT_EQ(seen.size(), 1u) << "the first rocket leaves at once";
        // One second of frames leaves room for the whole salvo, and for rockets that should not
        // come after the tower is destroyed.
        for (int i = 0; i < 60; ++i) {
            if (c.destroy_after > 0 && i == static_cast<int>(c.destroy_after / LevelRunner::kFrame)) t->Death(false, true);
            Step();
            look();
        }
        EXPECT_EQ(seen.size(), c.rockets) << "star " << int(c.star) << " destroyed after " << c.destroy_after;
        // The order of starts has to match the order of launchers, so rocket 0 is compared with
        // shell_pos, rocket 1 with shell_pos2 and so on.
        for (size_t i = 0; i < starts.size(); ++i) EXPECT_LT(Vec3::Distance(starts[i], from[i]), 0.05f) << "rocket " << i;
        // In the case with a delay the tower was already destroyed inside the loop.
        if (c.destroy_after == 0) t->Death(false, true);
        m->Death();
        StepSeconds(3);
    }
}

TEST_F(FamiliesTest, TeslaStrikesTheOldestMonstersInRangeUpToItsCount) {
    auto* t = Armed<TeslaTower>(NodeDef::TeslaTower1, Star::Star1, 8, 3);
    t->attack_count = 3;
    Monster(6, 15.5f);  // the oldest, but out of range
    std::vector<ChrP2*> in;
    // Five monsters at x from 4.5 to 7.5. The farthest are about 1.8 away, well within 3.5, while
    // the one placed before them is 4.5 away.
    for (int i = 0; i < 5; ++i) in.push_back(Monster(4.5f + 0.75f * static_cast<float>(i), 12));
    // The newest monster is given as the target, yet the three bolts go to the three oldest in
    // range: the tesla makes its own choice.
    Fire(t, in.back());
    auto bolts = Shells<Lightning>();
    ASSERT_EQ(bolts.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(bolts[i]->target.get(), in[i]);
        EXPECT_FLOAT_EQ(bolts[i]->damage, 8);
        EXPECT_LT(Vec3::Distance(bolts[i]->transform()->position(), t->shell_pos->transform()->position()), 1e-4f);
    }
    Step();
    // Leaves in[0] as the one living monster in range. With fewer monsters than attack_count the
    // tesla releases one bolt for each, not three at the same one.
    for (size_t i = 1; i < in.size(); ++i) in[i]->Death();
    Step();
    Fire(t, in[0]);
    EXPECT_EQ(Shells<Lightning>().size(), 1u);
}

}  // namespace
}  // namespace td
