// Projectile flights on the real board: the bolt that chases its monster at its own height,
// the arcing shell, the guided rocket through its three phases and its re-targeting, and
// projectiles whose target is gone before they start.
#include "characters/towers/TowerFixture.h"

#include "combat/Arrow.h"
#include "combat/Missile.h"
#include "combat/MortarShell.h"
#include "combat/PoisonBuff.h"

#include <cmath>

namespace td {
namespace {

class FlightTest : public TowerFixture {
protected:
    template <class T>
    T* Launch(Vector3 world_pos, ChrP2* target, float speed, Quaternion rotation = Quat::Identity()) {
        GameObject* obj = world().CreateObject("shot", board().bullet_parent->transform());
        obj->transform()->SetPosition(world_pos);
        obj->transform()->SetRotation(rotation);
        T* shot = obj->AddComponent<T>();
        shot->target = target;
        shot->speed = speed;
        return shot;
    }
    // Elevation of a direction above the ground plane, in degrees.
    static float Elevation(Vector3 d) {
        return std::atan2(d.y, std::hypot(d.x, d.z)) * Mathf::Rad2Deg;
    }
};

TEST_F(FlightTest, BoltChasesItsMonsterAtItsOwnHeightAndHitsOnce) {
    ChrP2* m = Monster(8, 11);  // world (4, 0, 11)
    auto* bolt = Launch<Arrow>(Vector3(0, 1.2f, 11), m, 4);
    bolt->damage = 30;
    auto poison = std::make_unique<PoisonBuff>(nullptr, 5.0f, 1);
    poison->time = 3;
    bolt->buffs.push_back(std::move(poison));
    Ref<Arrow> flying = bolt;
    int frames = 0;
    while (flying && frames++ < 300) {
        // The monster walks away along z at 1 unit a second.
        m->transform()->SetLocalPosition(m->transform()->localPosition() + Vector3(0, 0, LevelRunner::kFrame));
        Step();
        if (flying) {
            EXPECT_FLOAT_EQ(flying->transform()->position().y, 1.2f);
        }
    }
    ASSERT_FALSE(flying) << "the bolt never caught up";
    Step();
    EXPECT_FLOAT_EQ(m->level_hp - m->hp, 30);
    ASSERT_EQ(m->buffs.size(), 1u);
    EXPECT_EQ(m->buffs[0]->buffType, BuffType::Poisoning);
}

TEST_F(FlightTest, BoltWhoseMonsterGoesVanishesWithoutAHit) {
    ChrP2* m = Monster(9, 11);
    ChrP2* bystander = Monster(7, 11);
    auto* bolt = Launch<Arrow>(Vector3(0, 0.5f, 11), m, 4);
    bolt->damage = 30;
    Ref<Arrow> flying = bolt;
    StepSeconds(0.2f);
    ASSERT_TRUE(flying);
    m->Delete();
    StepSeconds(0.1f);
    EXPECT_FALSE(flying);
    StepSeconds(2);
    EXPECT_FLOAT_EQ(bystander->hp, bystander->level_hp);
}

TEST_F(FlightTest, ProjectileWhoseTargetIsGoneEndsInItsFirstFrame) {
    for (bool never_set : {true, false}) {
        ChrP2* m = Monster(9, 11);
        ChrP2* target = never_set ? nullptr : m;
        const Vector3 at(3, 0.5f, 11);
        auto* bolt = Launch<Arrow>(at, target, 4);
        auto* rocket = Launch<Missile>(at, target, 4);
        auto* shell = Launch<MortarShell>(at, target, 4);
        shell->damage = 100, shell->ranage = 1;
        shell->particle = world().CreateTemplate("blast");
        rocket->particle = shell->particle;
        Ref<BulletBase> a = bolt, b = rocket, c = shell;
        m->Delete();  // gone before their first frame (or never theirs)
        const size_t effects = board().particle_parent->transform()->childCount();
        Step();
        EXPECT_FALSE(a || b || c) << "all three ended in their first frame";
        EXPECT_EQ(board().particle_parent->transform()->childCount(), effects) << "no blast without an aim point";
    }
}

TEST_F(FlightTest, ArcingShellRisesAtFortyTwoDegreesAndLandsLevel) {
    ChrP2* m = Monster(14, 11);  // world (10, 0, 11): 10 units from the launch point
    auto* shell = Launch<MortarShell>(Vector3(0, 0, 11), m, 5);
    shell->ranage = 1;
    Ref<MortarShell> flying = shell;
    const Vector3 aim(10, 0.1f, 11);
    Step();  // first frame: aim recorded, one step taken
    EXPECT_NEAR(Vec3::Angle(shell->transform()->forward(), aim - Vector3(0, 0, 11)), 42, 0.05f);
    bool saw_half = false;
    float last_lift = 42;
    for (int frames = 0; flying && frames < 600; ++frames) {
        const Vector3 p = flying->transform()->position();
        const float left = Vec3::Distance(p, aim);
        Step();
        if (!flying) break;
        const float lift = Elevation(flying->transform()->forward()) - Elevation(aim - p);
        EXPECT_LE(lift, last_lift + 0.01f) << "the lift only falls";
        last_lift = lift;
        if (!saw_half && left <= 5) {
            EXPECT_NEAR(lift, 22.5f, 0.45f);  // within one step of the halfway point
            saw_half = true;
        }
    }
    EXPECT_FALSE(flying) << "landed";
    EXPECT_TRUE(saw_half);
    EXPECT_LT(last_lift, 1.5f) << "arrives level: under 1.5 degrees a step or two before the end";
}

TEST_F(FlightTest, RocketBoostsStraightSteersAboveHalfAUnitThenHomes) {
    ChrP2* m = Monster(14, 11);  // world (10, 0, 11), to the right of a rocket heading +z
    auto* rocket = Launch<Missile>(Vector3(0, 0.6f, 11), m, 5);
    rocket->m_RotSpeed = 30;  // too slow to come round before the terminal phase
    Ref<Missile> flying = rocket;
    Step();  // first frame: timer 0, then one boost step
    float t = LevelRunner::kFrame;
    while (flying && t < 2.6f) {
        Step();
        t += LevelRunner::kFrame;
        if (!flying) break;
        Transform* r = flying->transform();
        if (flying->m_uptimer < 0.7f) {
            EXPECT_LT(Vec3::Angle(r->forward(), Vec3::forward), 1e-3f) << "straight on in the boost, t " << t;
        } else if (flying->m_uptimer < 2.0f) {
            EXPECT_GE(r->position().y, 0.5f) << "t " << t;
        } else {
            EXPECT_LT(Vec3::Angle(r->forward(), flying->target_pos - r->position()), 0.5f) << "t " << t;
        }
        if (std::fabs(flying->m_uptimer - 0.7f) < 0.5f * LevelRunner::kFrame) {
            EXPECT_NEAR(flying->speed, 3.6f, 0.04f);
        }
    }
}

TEST_F(FlightTest, RocketOfADeadMonsterTakesTheNearestWithinFive) {
    struct Case {
        float away;  // 3D distance of the other monster from the last aim point
        bool retargets;
    };
    for (Case c : {Case{4.9f, true}, Case{5.0f, false}}) {
        ChrP2* m = Monster(8, 11);  // aim point (4, 0.5, 11)
        const Vector3 aim(4, 0.5f, 11);
        float flat = std::sqrt(c.away * c.away - 0.25f);
        ChrP2* other = Monster(8, 11 + flat);
        // Nudge it until the distance the rocket measures is on the intended side of 5.
        while (c.away >= 5 && Vec3::Distance(other->transform()->position(), aim) < 5) {
            flat = std::nextafter(flat, 10.0f);
            other->transform()->SetLocalPosition(Vector3(8, 0, 11 + flat));
        }
        auto* rocket = Launch<Missile>(Vector3(0, 0.6f, 11), m, 2, Quat::LookRotation(Vec3::back));
        rocket->m_RotSpeed = 90;
        Ref<Missile> flying = rocket;
        StepSeconds(0.1f);
        m->Death();
        Step();
        if (c.retargets) {
            ASSERT_TRUE(flying);
            EXPECT_EQ(flying->target.get(), other);
        } else {
            EXPECT_TRUE(!flying || flying->gameObject()->IsDestroying());
        }
        StepSeconds(4);
        other->Death();
        Step();
    }
}

TEST_F(FlightTest, RocketTakesTheEarlierOfTwoMonstersAtTheSameDistance) {
    ChrP2* m = Monster(8, 11);
    ChrP2* first = Monster(8, 13);   // 2 to one side of the aim point's ground point
    ChrP2* second = Monster(8, 9);   // 2 to the other
    auto* rocket = Launch<Missile>(Vector3(0, 0.6f, 11), m, 2, Quat::LookRotation(Vec3::back));
    rocket->m_RotSpeed = 90;
    StepSeconds(0.1f);
    m->Death();
    Step();
    EXPECT_EQ(rocket->target.get(), first);
    (void)second;
}

}  // namespace
}  // namespace td
