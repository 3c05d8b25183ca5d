// Level 1 as it ships, with nobody at the controls: its three preset acid towers hold the first
// rounds on their own, kill nearly every monster of round 1 and level up from the kills.
#include "scene/GameFixture.h"

#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"

#include <algorithm>
#include <map>

namespace td {
namespace {

class LevelOneTest : public GameFixture {
protected:
    struct Fate {
        int spawned = 0, killed = 0, arrived = 0;
    };
    // What became of the monsters of each round, followed frame by frame: a monster that leaves
    // the board's list dying is killed; one that leaves it gone has reached the end.
    std::map<int, Fate> fates;

    void Follow(MTime until) {
        std::vector<std::pair<Ref<ChrP2>, int>> seen;
        while (run().Clock().day < until.day || (run().Clock().day == until.day && run().Clock().hour < until.hour)) {
            Step();
            const auto& list = board().GetChrP2s();
            for (ChrP2* m : list)
                if (std::none_of(seen.begin(), seen.end(), [m](const auto& s) { return s.first.get() == m; })) {
                    seen.push_back({m, m->level});
                    fates[m->level].spawned += 1;
                }
            for (auto it = seen.begin(); it != seen.end();) {
                ChrP2* m = it->first.get();
                if (m && std::find(list.begin(), list.end(), m) != list.end()) {
                    ++it;
                    continue;
                }
                (m && m->is_death ? fates[it->second].killed : fates[it->second].arrived) += 1;
                it = seen.erase(it);
            }
        }
    }
};

TEST_F(LevelOneTest, PresetTowersHoldTheFirstRoundsAndLevelUp) {
    Boot(1);
    std::vector<ChrP1*> acids;
    for (ChrP1* t : board().GetChrP1s())
        if (t->detail_def == NodeDef::AcidTower1) acids.push_back(t);
    ASSERT_EQ(acids.size(), 3u);

    // Round 1 runs on day 1; its last monsters are settled well before day 3 is out.
    Follow(MTime(3, 20));
    const Fate& first = fates[1];
    EXPECT_EQ(first.spawned, 12);
    EXPECT_GE(first.killed, first.spawned * 9 / 10) << "most round-1 monsters die";
    EXPECT_EQ(first.killed + first.arrived, first.spawned);
    EXPECT_EQ(fates[2].arrived, 0) << "round 2 is held too";
    EXPECT_EQ(wallet().GetHeart(), 100);
    for (ChrP1* t : acids) EXPECT_GE(t->level, 4) << "experience from the kills levels the towers";
    EXPECT_GT(wallet().GetCoin(), 300);
}

}  // namespace
}  // namespace td
