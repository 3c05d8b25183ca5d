// The endless level's settle button: in during the first hour of days 10, 20, 30..., out at
// every other hour, and never in a level with an end.
#include "screens/ScreensFixture.h"

#include "screens/BtnSettlement.h"

namespace td {
namespace {

class SettleButtonTest : public ScreensFixture {
protected:
    // The button after the hour step into `hour` of `day`.
    bool ShownAfterHourStepTo(int day, int hour) {
        clock().mTime = hour == 0 ? MTime(static_cast<uint16_t>(day - 1), 23) : MTime(static_cast<uint16_t>(day), static_cast<uint8_t>(hour - 1));
        clock().AddHour();
        const Vector3 at = BtnSettlement::Instance->transform()->localPosition();
        const bool in = at == Vector3(0, -38, 0);
        EXPECT_TRUE(in || at == Vector3(0, 100, 0)) << "between its two places";
        EXPECT_EQ(in, OnScreen("btn_settlement")) << "in is on screen, out is off it";
        return in;
    }
};

TEST_F(SettleButtonTest, EndlessLevelShowsItAtOneOClockOfEveryTenthDay) {
    Boot(10);
    StepSeconds(0.5f);
    EXPECT_FALSE(OnScreen("btn_settlement")) << "out from the start";
    struct Case {
        int day, hour;
        bool shown;
    } const cases[] = {{10, 1, true}, {10, 2, false}, {10, 0, false}, {20, 1, true}, {30, 1, true},
                       {9, 1, false}, {11, 1, false}, {15, 1, false}, {1, 9, false}, {100, 1, true}};
    for (const Case& c : cases)
        EXPECT_EQ(ShownAfterHourStepTo(c.day, c.hour), c.shown) << "day " << c.day << " hour " << c.hour;
}

TEST_F(SettleButtonTest, ALevelWithAnEndNeverShowsIt) {
    Boot(3);  // ten rounds
    StepSeconds(0.5f);
    for (int day : {10, 20})
        EXPECT_FALSE(ShownAfterHourStepTo(day, 1)) << "day " << day;
}

}  // namespace
}  // namespace td
