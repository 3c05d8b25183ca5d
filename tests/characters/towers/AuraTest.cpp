// The two auras on the real board: what they give and from when, who is left out, the strict
// range edge, the bonus of a wreck, and how the uniqueness rule keeps a tower to the aura that
// reached it first.
#include "characters/towers/TowerFixture.h"

#include "characters/towers/CrystalTower.h"
#include "characters/towers/RadarTower.h"
#include "combat/RaiseAttackRange.h"
#include "combat/RaiseAttackSpeedBuff.h"

namespace td {
namespace {

// Places aura towers beside ordinary ones and reads the effect from the neighbour's buffs and
// current stats. Crystal and Radar build a tier-1 aura tower with no attack and a chosen bonus;
// Holds tells whether a tower carries an effect of a given type. An aura lives by repeated pulses,
// so the tests check that a bonus has no gap while its tower stands, and that it runs out some
// time after the tower is gone.
class AuraTest : public TowerFixture {
protected:
    // An aura tower with range 1.5 (2.0 with the half cell).
    CrystalTower* Crystal(int x, int y, float percent = 20) {
        auto* c = Place<CrystalTower>(NodeDef::CrystalTower1, x, y, Star::Star1, 0, 1, 1.5f);
        c->tower_attack_speed = percent;
        return c;
    }
    RadarTower* Radar(int x, int y, float bonus = 1) {
        auto* r = Place<RadarTower>(NodeDef::RadarTower1, x, y, Star::Star1, 0, 1, 1.5f);
        r->tower_attack_range = bonus;
        return r;
    }
    static bool Holds(const ChrP1* t, BuffType type) {
        for (const auto& b : t->buffs)
            if (b->buffType == type) return true;
        return false;
    }
};

TEST_F(AuraTest, CrystalShortensTheIntervalFromItsFirstFrame) {
    Crystal(6, 11, 20);
    ChrP1* gun = Place(NodeDef::GatlingTower1, 7, 11, Star::Star1, 10, 2, 3);
    Step();
    // A bonus of 20 percent takes a fifth off the interval: 2 s becomes 1.6 s.
    EXPECT_FLOAT_EQ(gun->attack_interval, 1.6f);
    // Five seconds of frames, checked one by one, since a pulse that came after the old effect ran
    // out would show as a single frame at 2 s.
    for (int i = 0; i < 300; ++i) {
        Step();
        ASSERT_FLOAT_EQ(gun->attack_interval, 1.6f) << "gap in the bonus at frame " << i;
    }
    const auto& b = gun->buffs;
    // Repeated pulses leave one effect, not a pile. Its level is the tower's level 1 plus 15 for
    // tier 1.
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]->buffLevel, 1 + 15);
    EXPECT_TRUE(b[0]->is_only);
}

TEST_F(AuraTest, RadarBonusOutlastsItsWreckAndEndsSoonAfterDeletion) {
    RadarTower* radar = Radar(6, 11, 1);
    ChrP1* gun = Place(NodeDef::GatlingTower1, 6, 12, Star::Star1, 10, 1, 3);
    Step();
    // Base range 3, half a cell and the radar's bonus of 1 make 4.5; without the bonus 3.5
    // remains.
    EXPECT_FLOAT_EQ(gun->attack_range, 4.5f);
    Ref<ChrP1> wreck = radar;
    radar->Death(true, false);
    StepSeconds(30);
    EXPECT_FLOAT_EQ(gun->attack_range, 4.5f) << "a wreck keeps pulsing";
    // Together with the 30 s above this makes 60.1 s, just past the wreck's sixty.
    StepSeconds(30.1f);
    ASSERT_FALSE(wreck) << "the wreck is gone after its countdown";
    StepSeconds(2.05f);
    EXPECT_FLOAT_EQ(gun->attack_range, 3.5f);
}

TEST_F(AuraTest, AurasLeaveOutAuraTowersAndRocks) {
    struct Case {
        NodeDef aura;
        NodeDef neighbour;
        bool reached;
    };
    const Case cases[] = {
        {NodeDef::RadarTower1, NodeDef::RadarTower2, false},     {NodeDef::CrystalTower1, NodeDef::RadarTower1, false},
        {NodeDef::CrystalTower1, NodeDef::CrystalTower3, false}, {NodeDef::CrystalTower1, NodeDef::RockTower, false},
        {NodeDef::RadarTower1, NodeDef::RockTower, false},       {NodeDef::RadarTower1, NodeDef::MineTower1, true},
        {NodeDef::CrystalTower1, NodeDef::TeslaTower3, true},
    };
    for (const Case& c : cases) {
        ChrP1* aura = Place(c.aura, 6, 11, Star::Star1, 0, 1, 1.5f);
        ChrP1* other = Place(c.neighbour, 7, 11);
        // The neighbour is one cell away, well inside the reach of 2.0, so an empty buff list
        // means it was left out by kind and not by distance.
        StepSeconds(2);
        EXPECT_EQ(!other->buffs.empty(), c.reached) << NodeDefName(c.aura) << " next to " << NodeDefName(c.neighbour);
        EXPECT_TRUE(aura->buffs.empty()) << "the neighbour never strengthens the aura tower";
        // Removed at once, without a wreck, because a wreck would hold its cell and block the next
        // case.
        aura->Death(false, true);
        other->Death(false, true);
        Step();
    }
}

TEST_F(AuraTest, ATowerExactlyAtTheAuraRangeGetsNothing) {
    Crystal(6, 11);                              // reach 2.0
    ChrP1* edge = Place(NodeDef::GatlingTower1, 8, 11);  // 2.0 away
    ChrP1* diagonal = Place(NodeDef::GatlingTower1, 7, 12);  // 1.41 away
    StepSeconds(1);
    // The range test is strict: 2.0 is not less than 2.0. The diagonal tower proves that the
    // crystal did pulse, so the empty list means something.
    EXPECT_TRUE(edge->buffs.empty());
    EXPECT_TRUE(Holds(diagonal, BuffType::RaiseAttackSpeed));
}

TEST_F(AuraTest, TheAuraThatReachedATowerFirstKeepsItWhileItPulses) {
    for (bool crystal_first : {true, false}) {
        ChrP1* gun = Place(NodeDef::GatlingTower1, 7, 11);
        ChrP1* first = crystal_first ? static_cast<ChrP1*>(Crystal(6, 11)) : Radar(6, 11);
        // Half a second's head start lets the first aura take hold before the second tower exists.
        StepSeconds(0.5f);
        ChrP1* second = crystal_first ? static_cast<ChrP1*>(Radar(7, 12)) : Crystal(7, 12);
        const BuffType mine = crystal_first ? BuffType::RaiseAttackSpeed : BuffType::RaiseAttackRange;
        const BuffType theirs = crystal_first ? BuffType::RaiseAttackRange : BuffType::RaiseAttackSpeed;
        // Four seconds, checked in each frame, span renewals of the first effect, the moments when
        // the second aura could slip in.
        for (int i = 0; i < 240; ++i) {
            Step();
            ASSERT_TRUE(Holds(gun, mine));
            ASSERT_FALSE(Holds(gun, theirs)) << "frame " << i;
        }
        // Once the first aura is gone and its effect has run out, the other one takes over.
        first->Death(false, true);
        // Long enough for the last effect of the removed tower to run out and for the second one
        // to pulse after that.
        StepSeconds(3.6f);
        EXPECT_FALSE(Holds(gun, mine));
        EXPECT_TRUE(Holds(gun, theirs));
        gun->Death(false, true);
        second->Death(false, true);
        Step();
    }
}

}  // namespace
}  // namespace td
