// The game clock: an hour every two seconds of game time, at most one per frame, listeners in
// the order they subscribed, and hour differences.
#include "waves/TimeManager.h"

#include "engine/World.h"

#include <gtest/gtest.h>

namespace td {
namespace {

class TimeManagerTest : public ::testing::Test {
protected:
    // Must stay above the clock: members are initialised in order of declaration, and the clock is
    // created in this world.
    World world;
    TimeManager* clock = world.CreateObject("clock")->AddComponent<TimeManager>();
    std::vector<std::string> heard;
    void SetUp() override {
        // Raised so that the five-second frames below reach the clock uncut.
        world.time.maximum_delta = 10;
        clock->OnChangeTime.AddListener([this] { heard.push_back("a" + Stamp()); });
        clock->OnChangeTime.AddListener([this] { heard.push_back("b" + Stamp()); });
    }
    // Read inside the listeners, so an entry such as "a1:9" shows that the clock has already moved
    // when they are called.
    std::string Stamp() { return std::to_string(clock->GetDay()) + ":" + std::to_string(clock->GetHour()); }
};

TEST_F(TimeManagerTest, AnHourEveryTwoSecondsListenersInOrder) {
    clock->ResetTime();
    for (int i = 0; i < 19; ++i) world.Step(0.1f);
    EXPECT_TRUE(heard.empty());
    world.Step(0.1f);  // 2 s
    EXPECT_EQ(heard, (std::vector<std::string>{"a1:9", "b1:9"}));
    // 30 s more make 16 hours in all, from 08:00 to midnight of day 2. Two entries an hour give
    // 32, and index 30 is the first of the last pair.
    for (int i = 0; i < 15 * 20; ++i) world.Step(0.1f);  // 32 s after the reset
    ASSERT_EQ(heard.size(), 32u);
    EXPECT_EQ(heard[30], "a2:0");
    EXPECT_EQ(clock->GetTime(), MTime(2, 0));
}

TEST_F(TimeManagerTest, ALongFrameAdvancesOneHourAndKeepsTheRest) {
    clock->ResetTime();
    world.Step(5);
    EXPECT_EQ(clock->GetTime(), MTime(1, 9));
    // One hour uses 2 of the 5 seconds; the 3 left over bring the next hour on the very next
    // frame, however short.
    EXPECT_NEAR(clock->hour_cooling, 3, 1e-5);
    world.Step(0.01f);
    EXPECT_EQ(clock->GetTime(), MTime(1, 10));
    world.time.scale = 0;
    for (int i = 0; i < 100; ++i) world.Step(5);
    EXPECT_EQ(clock->GetTime(), MTime(1, 10));
}

TEST_F(TimeManagerTest, AddHoursAndDifferences) {
    clock->ResetTime();
    clock->AddHour(3);
    // Three hours times two listeners: each hour is announced, not just the final one.
    EXPECT_EQ(heard.size(), 6u);
    EXPECT_EQ(clock->GetTime(), MTime(1, 11));
    // First minus second in hours, with its sign: (3 * 24 + 1) - (2 * 24 + 23) = 73 - 71 = 2.
    EXPECT_EQ(TimeManager::DiffTime(MTime(3, 1), MTime(2, 23)), 2);
    EXPECT_EQ(TimeManager::DiffTime(MTime(2, 23), MTime(3, 1)), -2);
    EXPECT_EQ(TimeManager::DiffTime(MTime(4, 5), MTime(4, 5)), 0);
}

}  // namespace
}  // namespace td
