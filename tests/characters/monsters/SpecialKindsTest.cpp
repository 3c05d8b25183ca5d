// Each special kind's own rule: the vampire's meal and its healing cap, the mutant's throw and
// the thrown monster's landing, the parasite's roar and rage, the laygo's pause and the zombies'
// groan.
#include "characters/monsters/MonsterKindsFixture.h"

#include "characters/monsters/Laygo.h"
#include "characters/monsters/Mutant.h"
#include "characters/monsters/MutantThrow.h"
#include "characters/monsters/Parasite1.h"
#include "characters/monsters/Vampire.h"
#include "characters/monsters/Zombie.h"
#include "core/BoardCell.h"

namespace td {
namespace {

// Drives special monsters from the entrance of the real board. Typically a test spawns one, steps
// once so that its route is planned, and pushes its cooling or health to the value that starts the
// special act. It then compares state, position, health and animation at moments just before and
// just after the act ends. The looped cases share one world, so they clear their monsters before
// the next round.
class SpecialKindsTest : public MonsterKindsFixture {
protected:
    AStarNode& Entrance() { return *state().grid_start.front(); }
    float EntranceX() { return static_cast<float>(Entrance().x); }
    float EntranceY() { return static_cast<float>(Entrance().y); }
};

TEST_F(SpecialKindsTest, VampireEatsItsNeighbourAndHealsUpToItsLevelHealth) {
    // A meal gives back 0.3 of level_hp, capped at level_hp: 0.5 becomes 0.8, while 0.9 would
    // become 1.2 and stops at 1.0.
    struct Case {
        float before, after;  // hp as a share of level_hp
    } const cases[] = {{0.5f, 0.8f}, {0.9f, 1.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.before);
        auto* v = Spawn<Vampire>("Vampire", EntranceX(), EntranceY());
        ChrP2* prey = Spawn("AnimalBase", EntranceX(), EntranceY());
        Step();  // first frames: both plan their routes
        prey->Stop();
        // One unit away lies inside the vampire's reach of 1.5; the prey is stopped first so that
        // it stays there.
        prey->transform()->SetLocalPosition(v->transform()->localPosition() + Vector3(0, 0, 1));
        v->attack_cooling = v->attack_cooling_full;
        v->hp = c.before * v->level_hp;
        const int coins = wallet().GetCoin(), reward = board().MonsterReward(prey);
        Step();
        EXPECT_TRUE(prey->is_death);
        EXPECT_FALSE(Registered(prey));
        EXPECT_EQ(wallet().GetCoin(), coins + reward);
        EXPECT_TRUE(v->is_attack);
        EXPECT_EQ(v->anim_state, AnimState::Attack);
        EXPECT_EQ(v->dead_body_pos->transform()->childCount(), 1);
        const Vector3 still = v->transform()->localPosition();
        // The healing comes at the end of the meal, not at the bite: 0.1 s before kEatSeconds the
        // health is untouched, and 0.1 s after it the vampire has healed, dropped the body and
        // runs again.
        StepSeconds(Vampire::kEatSeconds - 0.1f);
        EXPECT_EQ(v->transform()->localPosition(), still);
        EXPECT_FLOAT_EQ(v->hp, c.before * v->level_hp);
        StepSeconds(0.2f);
        EXPECT_FALSE(v->is_attack);
        EXPECT_EQ(v->anim_state, AnimState::Runing);
        EXPECT_EQ(v->dead_body_pos->transform()->childCount(), 0);
        EXPECT_FLOAT_EQ(v->hp, c.after * v->level_hp);
        board().DeleteItemP2(v);
        v->Delete();
        Step();
    }
}

TEST_F(SpecialKindsTest, NeighboursAreStrictlyWithinReachAndNeverDying) {
    auto* v = Spawn<Vampire>("Vampire", EntranceX(), EntranceY());
    ChrP2* other = Spawn("AnimalBase", EntranceX(), EntranceY());
    Step();
    v->Stop();
    other->Stop();
    const Vector3 at = v->transform()->localPosition();
    // One monster serves all three cases, so the dying one has to come last.
    struct Case {
        float distance;
        bool dying, found;
    } const cases[] = {{1.5f, false, false}, {1.49f, false, true}, {0.5f, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.dying ? " dying" : ""));
        other->transform()->SetLocalPosition(at + Vector3(c.distance, 0, 0));
        if (c.dying) other->Death();
        GameObject* found = nullptr;
        const float d = v->GetMinMonster(found);
        EXPECT_EQ(found == other->gameObject(), c.found);
        // With no neighbour accepted the result is the reach itself, not the distance of the one
        // refused: a dying monster 0.5 away still gives 1.5.
        EXPECT_NEAR(d, c.found ? c.distance : 1.5f, 1e-4f);
    }
    // A vampire ready to eat next to the dying monster neither eats it nor pays for it again.
    const int coins = wallet().GetCoin();
    v->Resume();
    v->attack_cooling = v->attack_cooling_full;
    Step();
    EXPECT_FALSE(v->is_attack);
    EXPECT_EQ(wallet().GetCoin(), coins);
}

TEST_F(SpecialKindsTest, MutantThrowsSixNodesAheadOrToTheEndAndTheMonsterReplansWhereItLands) {
    struct Case {
        const char* where;
        bool near_end;
    } const cases[] = {{"from the entrance", false}, {"close to the end", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        auto* m = Spawn<Mutant>("Mutant", EntranceX(), EntranceY());
        ChrP2* thrown = Spawn("AnimalBase", EntranceX(), EntranceY());
        Step();
        if (c.near_end) {
            // Three nodes short of the end: fewer than six left.
            const AStarNode* n = m->nav_path[m->nav_path.size() - 4];
            m->transform()->SetLocalPosition(Vector3(static_cast<float>(n->x), 0, static_cast<float>(n->y)));
            m->UpdateNavPathForce();
            ASSERT_GE(static_cast<size_t>(m->nav_index + Mutant::kThrowAhead), m->nav_path.size());
        }
        // Read before the throwing frame, while nav_index is the one the throw starts from. At
        // index 2 of a 20-node path the aim is node 8; when index plus six runs past the path, it
        // is the end node.
        const AStarNode* aim = static_cast<size_t>(m->nav_index + Mutant::kThrowAhead) < m->nav_path.size()
                                   ? m->nav_path[static_cast<size_t>(m->nav_index + Mutant::kThrowAhead)]
                                   : state().grid_end;
        if (!c.near_end) {
            ASSERT_LT(static_cast<size_t>(m->nav_index + Mutant::kThrowAhead), m->nav_path.size());
        }
        thrown->transform()->SetLocalPosition(m->transform()->localPosition() + Vector3(0.5f, 0, 0));
        m->throw_cooling = m->throw_cooling_full;
        Step();
        ASSERT_TRUE(m->is_throw);
        EXPECT_EQ(m->anim_state, AnimState::Throw);
        EXPECT_TRUE(thrown->is_stop);
        EXPECT_EQ(thrown->transform()->parent(), m->RightArm->transform());
        // Nodes are in board coordinates and target_pos is in world space, so the board's origin
        // has to be added.
        const Vector3 board_origin = board().monster_p2_parent->transform()->position();
        EXPECT_EQ(m->target_pos, board_origin + Vector3(static_cast<float>(aim->x), 0, static_cast<float>(aim->y)));

        // Released at 0.7 s of the throw, the mutant walks again at 1.0 s.
        StepSeconds(0.8f);
        EXPECT_EQ(thrown->transform()->parent(), board().monster_p2_parent->transform());
        ASSERT_NE(thrown->GetComponent<MutantThrow>(), nullptr);
        StepSeconds(0.3f);
        EXPECT_FALSE(m->is_throw);
        EXPECT_LT(m->throw_cooling, 0.2f);  // counting again from 0

        const float hp = thrown->hp;
        thrown->Damage(1000);  // in the air: lost on landing
        // Waits for the MutantThrow component to go, which marks the landing. The limit of 600
        // frames, ten seconds, makes a monster that stays in the air fail the test instead of
        // hanging it.
        for (int i = 0; i < 600 && thrown->GetComponent<MutantThrow>(); ++i) Step();
        ASSERT_EQ(thrown->GetComponent<MutantThrow>(), nullptr);
        EXPECT_FALSE(thrown->is_stop);
        EXPECT_EQ(BoardCell::FromLocal(thrown->transform()->localPosition()), (BoardCell{aim->x, aim->y}));
        ASSERT_FALSE(thrown->nav_path.empty());
        EXPECT_EQ(thrown->nav_path.front(), aim);
        EXPECT_EQ(thrown->nav_index, 0);
        // In the second case the monster lands on the end node and may be gone after this frame,
        // so the Ref is asked before the raw pointer is used again.
        Ref<ChrP2> alive = thrown;
        Step();
        if (alive && !thrown->is_death) {
            EXPECT_FLOAT_EQ(thrown->hp, hp);
        }
        // Loops over a copy, because monsters are taken off the board while the loop runs.
        for (ChrP2* left : std::vector<ChrP2*>(board().GetChrP2s())) {
            board().DeleteItemP2(left);
            left->Delete();
        }
        Step();
    }
}

TEST_F(SpecialKindsTest, ParasiteRoarsAtHalfHealthUntouchableThenRunsThreeTimesAsFast) {
    auto* p = Spawn<Parasite1>("Parasite1", EntranceX(), EntranceY());
    Step();
    const float speed = p->level_move_speed;
    // The threshold includes half itself: at 0.51 the state stays 1, at 0.5 it becomes 2.
    p->hp = 0.51f * p->level_hp;
    Step();
    EXPECT_EQ(p->state, 1);
    p->hp = 0.5f * p->level_hp;
    Step();
    EXPECT_EQ(p->state, 2);
    EXPECT_EQ(p->anim_state, AnimState::Roar);
    const float hp = p->hp;
    const Vector3 at = p->transform()->localPosition();
    // Ten hits spread over 2.0 s of the roar. They are neither taken now nor saved up: the
    // parasite is still alive when the roar has ended, at most about 0.3 s later.
    for (int i = 0; i < 10; ++i) {
        p->Damage(1000);
        StepSeconds(0.2f);
    }
    EXPECT_EQ(p->state, 2);
    EXPECT_EQ(p->hp, hp);
    EXPECT_EQ(p->transform()->localPosition(), at);
    StepSeconds(0.3f);
    EXPECT_EQ(p->state, 3);
    EXPECT_FLOAT_EQ(p->level_move_speed, Parasite1::kRageSpeed * speed);
    EXPECT_EQ(p->anim_state, AnimState::Runing);
    const Vector3 from = p->transform()->localPosition();
    Step();
    // A frame's step is move_speed x 0.4 x the frame time.
    EXPECT_NEAR(Vec3::Distance(p->transform()->localPosition(), from), 0.4f * Parasite1::kRageSpeed * speed * LevelRunner::kFrame, 1e-4f);
    EXPECT_FALSE(p->is_death);
}

TEST_F(SpecialKindsTest, ParasiteKilledOutrightNeverRoars) {
    auto* p = Spawn<Parasite1>("Parasite1", EntranceX(), EntranceY());
    Step();
    // One hit carries the health past half and past zero in the same frame, and death wins. The 3
    // s below outlast a roar, so a late one would show in state.
    p->Damage(1e9f);
    Step();
    EXPECT_TRUE(p->is_death);
    EXPECT_EQ(p->state, 1);
    EXPECT_EQ(p->anim_state, AnimState::Death);
    StepSeconds(3);
    EXPECT_EQ(p->state, 1);
}

TEST_F(SpecialKindsTest, LaygoStandsCallingForTwoAndAHalfSecondsAndLosesTheHitsOfThePause) {
    auto* l = Spawn<Laygo>("Laygo", EntranceX(), EntranceY());
    Step();
    l->call_cooling = l->call_cooling_full;
    Step();
    ASSERT_TRUE(l->is_call);
    EXPECT_EQ(l->anim_state, AnimState::Attack);
    const float hp = l->hp;
    const Vector3 at = l->transform()->localPosition();
    l->Damage(5);
    StepSeconds(2.4f);
    EXPECT_TRUE(l->is_call);
    EXPECT_EQ(l->transform()->localPosition(), at);
    // One hit came as the pause began and this one comes near its end. The extra Step before the
    // health check gives a delayed hit the chance to show.
    l->Damage(5);
    StepSeconds(0.2f);
    EXPECT_FALSE(l->is_call);
    EXPECT_LT(l->call_cooling, 0.2f);  // counting again from 0
    Step();
    EXPECT_EQ(l->hp, hp);
    EXPECT_EQ(l->anim_state, AnimState::Walk);
    EXPECT_NE(l->transform()->localPosition(), at);
}

TEST_F(SpecialKindsTest, ZombieGroansOnceSevenSecondsHavePassedEvenWhenStopped) {
    auto* z = Spawn<Zombie1>("Zombie1", EntranceX(), EntranceY());
    world().Step(0.25f);
    z->Stop();
    // Quarter-second frames: 7 s is reached in frame 28, passed in frame 29.
    int frames = 1;
    while (frames < 28) world().Step(0.25f), ++frames;
    // A quarter is exact in binary, so 28 frames add up to 7.0 without rounding and the test can
    // tell reaching 7 s from passing it.
    EXPECT_FLOAT_EQ(z->audio_cooling, 7.0f);
    world().Step(0.25f);
    EXPECT_FLOAT_EQ(z->audio_cooling, 0.25f);
    // Counting goes on from 0.25, so 27 frames bring it back to 7.0 and the 28th passes it again.
    for (int i = 0; i < 28; ++i) world().Step(0.25f);
    EXPECT_FLOAT_EQ(z->audio_cooling, 0.25f);
}

}  // namespace
}  // namespace td
