// A pumpkin trap on the real board: the hours it takes to ripen, what sets it off and what its
// blast reaches.
#include "characters/monsters/MonsterKindsFixture.h"

#include "characters/monsters/PumpkinPatch.h"
#include "characters/monsters/Pumpkin_Fruit.h"
#include "combat/BuffLowerMoveSpeed.h"

namespace td {
namespace {

// Puts a pumpkin on the board from the patch's own template and watches its flags, its model and
// what the monsters around it receive. Plant runs the first frame, from which the growing hours
// are counted; NextHour then steps the world until the clock reading changes. The blast test skips
// the growing by calling Show itself, holds its monsters still and moves them by hand across the
// distances that matter.
class PumpkinTest : public MonsterKindsFixture {
protected:
    Pumpkin_Fruit* Plant(float x, float y) {
        const auto* patch = MixedWaves::Instance->pumpkin_patch->GetComponent<PumpkinPatch>();
        Transform* boardRoot = board().monster_p2_parent->transform()->parent();
        GameObject* obj = world().Instantiate(patch->pumpkin.get(), boardRoot, Vector3(x, 0, y));
        Step();  // its first frame: hidden, counting from now
        return obj->GetComponent<Pumpkin_Fruit>();
    }
    // Steps to the next clock hour.
    void NextHour() {
        const MTime now = clock().GetTime();
        while (clock().GetTime() == now) Step();
    }
};

TEST_F(PumpkinTest, RipensAtTheFirstHourPastItsGrowingTime) {
    Pumpkin_Fruit* p = Plant(8, 8);
    EXPECT_FALSE(p->is_show);
    EXPECT_FALSE(p->model->activeSelf());
    EXPECT_GE(p->show_cooling, 11);
    EXPECT_LE(p->show_cooling, 14);
    // The growing time may lie anywhere from 11 to 14 hours, so it is pinned here to make the hour
    // counted below exact.
    p->show_cooling = 12;
    while (TimeManager::DiffTime(clock().GetTime(), p->mTime) < 12) NextHour();
    EXPECT_FALSE(p->is_show) << "12 hours are not past 12";
    NextHour();
    EXPECT_TRUE(p->is_show);
    EXPECT_TRUE(p->model->activeSelf());
}

TEST_F(PumpkinTest, GoesOffForAMonsterWithinOneAndAHalfAndHitsEveryMonsterWithinTwo) {
    Pumpkin_Fruit* p = Plant(8, 8);
    p->Show();
    ChrP2* near = Spawn("AnimalBase", state().grid_start.front()->x, state().grid_start.front()->y);
    ChrP2* edge = Spawn("AnimalBase", state().grid_start.front()->x, state().grid_start.front()->y);
    ChrP2* far = Spawn("AnimalBase", state().grid_start.front()->x, state().grid_start.front()->y);
    Step();
    for (ChrP2* m : {near, edge, far}) m->Stop();  // held where they are put; damage waits in frame_damage
    // Trigger and blast treat their edges differently: a monster exactly 1.5 away does not set the
    // pumpkin off, while one exactly 2 away is still hit and one at 2.05 is not.
    near->transform()->SetLocalPosition(Vector3(8 + 1.5f, 0, 8));
    edge->transform()->SetLocalPosition(Vector3(8, 0, 8 - 2));
    far->transform()->SetLocalPosition(Vector3(8, 0, 8 + 2.05f));
    StepSeconds(1.1f);  // two looks
    EXPECT_TRUE(p->is_show) << "a monster 1.5 away does not set it off";

    near->transform()->SetLocalPosition(Vector3(8 + 1.4f, 0, 8));
    StepSeconds(0.6f);
    EXPECT_FALSE(p->is_show);
    EXPECT_FALSE(p->model->activeSelf());
    // Of the blast's 100, armour takes the share armor / (armor + 10); a monster without armour
    // would take all 100.
    const float hit = 100 - near->armor / (near->armor + 10) * 100;
    for (ChrP2* m : {near, edge}) {
        EXPECT_FLOAT_EQ(m->frame_damage, hit);
        ASSERT_EQ(m->buffs.size(), 1u);
        auto* slow = dynamic_cast<BuffLowerMoveSpeed*>(m->buffs.front().get());
        ASSERT_NE(slow, nullptr);
        EXPECT_FLOAT_EQ(slow->lower_move_speed_rote, 0.6f);
        EXPECT_FLOAT_EQ(slow->time, 3);
    }
    EXPECT_EQ(far->frame_damage, 0);
    EXPECT_TRUE(far->buffs.empty());
}

}  // namespace
}  // namespace td
