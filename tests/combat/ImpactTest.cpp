// What each impact reaches: the blast and cloud radii at their edges, the effects a cloud hands
// out under the uniqueness rule, the fire cone's angle and reach, the plasma rectangle with its
// fall-off, and the single-target impacts whose monster is gone.
#include "characters/towers/TowerFixture.h"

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
#include "engine/ParticleSystem.h"
#include "engine/World.h"
#include "presentation/BeamStretch.h"

#include <cmath>

namespace td {
namespace {

// Fires shots at monsters standing a known distance away, then checks who loses health, who holds
// an effect and how many particle objects appear. Tests that launch a shot by hand fill in its
// fields after Launch and before the first Step, so the result depends on those values and not on
// a tower; the beam and flames test places towers and lets them fire. Monster takes board
// coordinates while Launch takes world ones, which lie four lower in x here: Monster(9, 11) stands
// at world (5, 0, 11). Loops over several kinds kill their monsters before the next pass, because
// that pass uses the same spots.
class ImpactTest : public TowerFixture {
protected:
    // The object is placed and turned before the component is added, so whatever the component
    // reads on being attached is the final pose. The target is set after that and may be null.
    // Other fields are left to the caller, who must fill them in before the next Step.
    template <class T>
    T* Launch(Vector3 world_pos, ChrP2* target, Quaternion rotation = Quat::Identity()) {
        GameObject* obj = world().CreateObject("shot", board().bullet_parent->transform());
        obj->transform()->SetPosition(world_pos);
        obj->transform()->SetRotation(rotation);
        T* shot = obj->AddComponent<T>();
        shot->target = target;
        return shot;
    }
    // Marked is_only, so a monster that already holds a different effect refuses it. The gas
    // poison test depends on that refusal.
    static std::unique_ptr<BuffBase> Slow() {
        auto b = std::make_unique<BuffLowerMoveSpeed>(nullptr, 0.3f, 16);
        b->time = 3;
        b->is_only = true;
        return b;
    }
    // Leaves is_only as the constructor sets it; the tests expect this effect to be accepted
    // beside a slow or a burn.
    static std::unique_ptr<BuffBase> Poison() {
        auto b = std::make_unique<PoisonBuff>(nullptr, 5.0f, 16);
        b->time = 3;
        return b;
    }
    static bool Holds(const ChrP2* m, BuffType type) {
        for (const auto& b : m->buffs)
            if (b->buffType == type) return true;
        return false;
    }
    // Counts objects under the shared particle parent. Callers compare two readings instead of
    // expecting an absolute number, since other effects may already be there.
    size_t Effects() { return board().particle_parent->transform()->childCount(); }
    // A gatling round (0), a tesla bolt (1) or a rocket within one step of its aim (2) at the
    // monster at world (5, 0, 11), dealing 50, with an empty effect template.
    BulletBase* SingleShot(int kind, ChrP2* m) {
        GameObject* fx = world().CreateTemplate("fx");
        BulletBase* shot = nullptr;
        if (kind == 0) {
            auto* g = Launch<GatlingShell>(Vector3(4.5f, 0.5f, 11), m);
            g->start_particle = g->finish_particle = fx;
            shot = g;
        } else if (kind == 1) {
            auto* l = Launch<Lightning>(Vector3(4.5f, 0.5f, 11), m);
            l->start_particle = l->finish_particle = fx;
            shot = l;
        } else {
            auto* r = Launch<Missile>(Vector3(5, 0.55f, 11), m);
            r->particle = fx;
            r->speed = 5;
            shot = r;
        }
        shot->damage = 50;
        return shot;
    }
};

TEST_F(ImpactTest, MortarBlastIncludesItsEdgeAndTheGasCloudDoesNot) {
    for (bool mortar : {true, false}) {
        ChrP2* target = Monster(9, 11);          // world (5, 0, 11)
        // Both offsets are sums of powers of two (1.5 and 1.5 + 1/16), so floats hold them exactly
        // and the edge case is not decided by rounding.
        ChrP2* edge = Monster(10.5f, 11);        // 1.5 from the aim point
        ChrP2* beyond = Monster(9, 12.5625f);    // 1.5625
        const Vector3 above(5, 0.1f, 11);         // where an arc ends: it lands in its first frame
        if (mortar) {
            auto* shell = Launch<MortarShell>(above, target);
            // A range of 1 gives a blast radius of 1.5: the monster at 1.5 takes the full 40, the
            // one at 1.5625 takes nothing.
            shell->ranage = 1, shell->damage = 40, shell->speed = 5;
            shell->buffs.push_back(Poison());  // a mortar hands out no effects
        } else {
            auto* bomb = Launch<GasBom>(above, target);
            bomb->range = 1, bomb->damage = 40, bomb->speed = 5;
            bomb->buffs.push_back(Poison());
        }
        Step();
        Step();
        const char* kind = mortar ? "mortar" : "gas";
        // The gas bomb is given the same damage of 40, yet its landing must cost no health; what
        // it leaves behind is the effect.
        const float hit = mortar ? 40 : 0;
        EXPECT_FLOAT_EQ(target->level_hp - target->hp, hit) << kind;
        EXPECT_FLOAT_EQ(edge->level_hp - edge->hp, hit) << kind;
        EXPECT_FLOAT_EQ(beyond->hp, beyond->level_hp) << kind;
        EXPECT_EQ(Holds(target, BuffType::Poisoning), !mortar) << kind;
        // False for both kinds, for different reasons: the mortar passes on no effects, and the
        // cloud's radius leaves out a monster at exactly 1.5.
        EXPECT_FALSE(Holds(edge, BuffType::Poisoning)) << kind;
        for (ChrP2* m : {target, edge, beyond}) m->Death();
        Step();
    }
}

TEST_F(ImpactTest, GasPoisonReachesAMonsterThatRefusesTheSlow) {
    ChrP2* fresh = Monster(9, 11);
    ChrP2* burning = Monster(9.5f, 11);
    auto burn = std::make_unique<FireBurn>(nullptr, 1.0f, 1);
    // Long enough that the burn is still held when the cloud hands out its effects one step later.
    burn->time = 10;
    burning->Damage(std::move(burn));
    auto* bomb = Launch<GasBom>(Vector3(5, 0.1f, 11), fresh);
    bomb->range = 1, bomb->speed = 5;
    // The slow goes first on purpose. If the cloud stopped at the first refused effect, the
    // burning monster would miss the poison behind it, and the last expectation would fail.
    bomb->buffs.push_back(Slow());
    bomb->buffs.push_back(Poison());
    Step();
    EXPECT_TRUE(Holds(fresh, BuffType::LowerMoveSpeed));
    EXPECT_TRUE(Holds(fresh, BuffType::Poisoning));
    EXPECT_FALSE(Holds(burning, BuffType::LowerMoveSpeed)) << "it holds another effect and no slow";
    EXPECT_TRUE(Holds(burning, BuffType::Poisoning));
}

TEST_F(ImpactTest, FireConeReachesLessThanThirtyDegreesAndLessThanItsRange) {
    // The shell at world (1, 0, 11) aimed along +x, reach 3.
    struct Case {
        float degrees, distance;
        bool burns;
    };
    // The limits are strict. At distance 2, 29 degrees burns and 30.05 does not; straight ahead,
    // 2.9375 burns and exactly 3 does not. The monster at 90 degrees is well within reach, so the
    // angle alone keeps it out. The negative angle shows that both sides of the aim count.
    const Case cases[] = {{0, 2, true}, {29, 2, true}, {30.05f, 2, false}, {-29, 2.5f, true},
                          {0, 2.9375f, true}, {0, 3, false}, {90, 1, false}};
    ChrP2* target = Monster(7, 11);  // world (3, 0, 11): the aim
    std::vector<ChrP2*> ms;
    for (const Case& c : cases) {
        const float a = c.degrees * Mathf::Deg2Rad;
        // Turns angle and distance into board coordinates around the shell, whose world x of 1 is
        // board x of 5. For 0 degrees and distance 2 this gives board (7, 11), the same spot as
        // the target.
        ms.push_back(Monster(5 + c.distance * std::cos(a), 11 + c.distance * std::sin(a)));
    }
    GameObject* muzzle = world().CreateObject("muzzle", board().bullet_parent->transform());
    auto* fire = Launch<FireShell>(Vector3(1, 0, 11), target);
    fire->attack_range = 3;
    // The firing point is separate from the shell, so the child count at the end can show that the
    // flames hang on the muzzle.
    fire->shell_pos = muzzle;
    fire->particle = world().CreateTemplate("flames");
    auto burn = std::make_unique<FireBurn>(nullptr, 4.0f, 1);
    burn->time = 2;
    fire->buffs.push_back(std::move(burn));
    Step();
    for (size_t i = 0; i < ms.size(); ++i)
        EXPECT_EQ(Holds(ms[i], BuffType::FireBurn), cases[i].burns)
            << cases[i].degrees << " degrees, " << cases[i].distance << " away";
    EXPECT_EQ(muzzle->transform()->childCount(), 1) << "the flames stay on the firing point";
}

TEST_F(ImpactTest, PlasmaBeamCutsARectangleAndFallsOffBeyondTwoUnits) {
    // The shell at world (-1, 0, 11) heading +z; the beam is 0.9 wide and 4 long.
    struct Case {
        float side, ahead;
        float damage;  // before armour (the monsters have none)
    };
    // Full damage holds up to two units and then drops by 25 per unit: 100 at 1.5, 75 at 3, 50 at
    // 4. Half the width is 0.45, so 0.4375 to the side is hit and 0.5 is not. 4.0625 lies past the
    // end and -0.25 behind the shell.
    const Case cases[] = {{0, 1.5f, 100}, {0, 3, 75}, {0, 4, 50}, {0.4375f, 1.5f, 100},
                          {0.5f, 2, 0},   {0, 4.0625f, 0}, {0, -0.25f, 0}};
    std::vector<ChrP2*> ms;
    for (const Case& c : cases) ms.push_back(Monster(3 + c.side, 11 + c.ahead));
    auto* beam = Launch<PlasmaShell>(Vector3(-1, 0, 11), ms[0]);
    beam->attack_range = 4;
    beam->damage = 100;
    Step();
    Step();
    for (size_t i = 0; i < ms.size(); ++i)
        EXPECT_NEAR(ms[i]->level_hp - ms[i]->hp, cases[i].damage, 1e-3f)
            << cases[i].side << " to the side, " << cases[i].ahead << " ahead";
}

// The beam and the flames are drawn as far as the shot reaches now (a tower's range grows past
// its first level's), and the beam keeps its length when another shot's sparks lie ahead.
TEST_F(ImpactTest, BeamAndFlamesAreDrawnAsFarAsTheShotReaches) {
    const float range = 6;  // the tower reaches range + 0.5
    ChrP1* plasma = Place(NodeDef::PlasmaTower1, 8, 10, Star::Star1, 10, 1, range);
    ASSERT_NE(plasma, nullptr);
    Monster(12, 10);
    GameObject* spark = world().CreateObject("spark", board().particle_parent->transform());
    spark->AddComponent<BeamEnd>();
    // Another shot's sparks two units out along the line of fire.
    const Vector3 base = plasma->transform()->position();
    // The sparks lie between the tower and its target, at the height of the muzzle. A beam that
    // took the nearest BeamEnd for its own end would stop about 2.4 units out instead of reaching
    // 6.5.
    spark->transform()->SetPosition(Vector3(base.x + 2.4f, plasma->shell_pos->transform()->position().y, base.z + 0.1f));
    BeamStretch* beam = nullptr;
    for (int i = 0; i < 180 && !beam; ++i) {
        Step();
        for (BeamStretch* b : world().FindObjectsOfType<BeamStretch>())
            if (b->gameObject()->name == "plasma_beam" && b->reach() > 0) beam = b;
    }
    ASSERT_NE(beam, nullptr) << "the tower never fired";
    EXPECT_FLOAT_EQ(beam->reach(), range + 0.5f);
    // Clears the cell, because the next tower is placed at the same (8, 10).
    plasma->Death(false, true);
    Step();

    ChrP1* gauss = Place(NodeDef::GaussTower1, 8, 10, Star::Star1, 10, 1, range);
    ASSERT_NE(gauss, nullptr);
    const Vector3 muzzle = gauss->shell_pos->transform()->position();
    float farthest = 0;
    for (int i = 0; i < 240; ++i) {
        Step();
        for (Transform* fx : gauss->shell_pos->transform()->children())
            if (Transform* flames = fx->Find("flames"))
                if (auto* ps = flames->gameObject()->GetComponent<ParticleSystem>())
                    for (const Particle& p : ps->particles()) farthest = std::max(farthest, Vec3::Distance(ps->WorldPosition(p), muzzle));
    }
    // The flames are particles, so their reach is checked as a band: with range 6 the farthest
    // must lie between 5.2 and 7.
    EXPECT_GT(farthest, 0.8f * (range + 0.5f));
    EXPECT_LT(farthest, range + 1.0f);
}

TEST_F(ImpactTest, PlasmaRectangleCountsItsEdgesInside) {
    for (float yaw : {0.0f, 30.0f}) {
        // No target and no Step: CountRect works from the shell's pose and attack_range alone, and
        // its corners are read straight afterwards.
        auto* beam = Launch<PlasmaShell>(Vector3(1, 0, 11), nullptr, Quat::Euler(0, yaw, 0));
        beam->attack_range = 4;
        beam->CountRect();
        const Vector2 corners[] = {beam->p1, beam->p2, beam->p3, beam->p4};
        const Vector2 centre = (corners[0] + corners[2]) * 0.5f;
        for (int i = 0; i < 4; ++i) {
            // The modulo closes the outline, pairing the last corner with the first.
            const Vector2 a = corners[i], b = corners[(i + 1) % 4], mid = (a + b) * 0.5f;
            EXPECT_TRUE(beam->IsPointInMatrix(a)) << "corner " << i << " at " << yaw;
            // Midpoints lie exactly on the edges only while the edges run along the axes.
            if (yaw == 0) {
                EXPECT_TRUE(beam->IsPointInMatrix(mid)) << "edge " << i;
            }
            // Scaling from the centre tests just inside and just outside each edge without relying
            // on exact equality. Across the beam, half the width is 0.45, so the points sit at
            // 0.4455 and 0.4545; along it they sit at 1.98 and 2.02.
            EXPECT_TRUE(beam->IsPointInMatrix(centre + (mid - centre) * 0.99f)) << "inside edge " << i << " at " << yaw;
            EXPECT_FALSE(beam->IsPointInMatrix(centre + (mid - centre) * 1.01f)) << "past edge " << i << " at " << yaw;
        }
        // Fixes the corner order too: p1 to p2 is the width and p2 to p3 the length.
        EXPECT_NEAR(glm::length(beam->p1 - beam->p2), 0.9f, 1e-5f);
        EXPECT_NEAR(glm::length(beam->p2 - beam->p3), 4.0f, 1e-5f);
    }
}

TEST_F(ImpactTest, SingleTargetImpactsOfAGoneMonsterDealNothing) {
    for (int kind = 0; kind < 3; ++kind) {
        ChrP2* m = Monster(9, 11);
        ChrP2* bystander = Monster(9.25f, 11);
        SingleShot(kind, m);
        // The monster goes after the shot has been aimed at it and before the shot's first step,
        // so the shot holds a target that no longer exists when it strikes.
        m->Delete();
        // Read after the launch, so anything the launch itself added is not counted as an impact
        // effect.
        const size_t effects = Effects();
        Step();
        Step();
        EXPECT_FLOAT_EQ(bystander->hp, bystander->level_hp) << "kind " << kind;
        EXPECT_EQ(Effects(), effects) << "kind " << kind;
        bystander->Death();
        Step();
    }
}

TEST_F(ImpactTest, SingleTargetImpactsHitTheirMonsterOnlyWithTheirEffects) {
    for (int kind = 0; kind < 3; ++kind) {
        ChrP2* m = Monster(9, 11);
        ChrP2* bystander = Monster(9.25f, 11);
        BulletBase* shot = SingleShot(kind, m);
        shot->buffs.push_back(Poison());
        const size_t effects = Effects();
        Step();
        Step();
        EXPECT_FLOAT_EQ(m->level_hp - m->hp, 50) << "kind " << kind;
        EXPECT_TRUE(Holds(m, BuffType::Poisoning)) << "kind " << kind;
        EXPECT_FLOAT_EQ(bystander->hp, bystander->level_hp) << "kind " << kind;
        // The gatling round and the bolt leave a start and a finish effect, two objects; the
        // rocket has a single particle template and adds one.
        EXPECT_EQ(Effects(), effects + (kind == 2 ? 1 : 2)) << "kind " << kind;
        for (ChrP2* c : {m, bystander}) c->Death();
        Step();
    }
}

}  // namespace
}  // namespace td
