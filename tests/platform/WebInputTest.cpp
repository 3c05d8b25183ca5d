// Browser key codes, mouse buttons and wheel steps in the game's terms.
#include "platform/WebInput.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(WebInput, KeyCodesNameTheGamesKeys) {
    const std::pair<const char*, Key> cases[] = {
        {"KeyA", Key::A},          {"KeyZ", Key::Z},          {"Digit0", Key::Alpha0},   {"Digit9", Key::Alpha9},
        {"F1", Key::F1},           {"F12", Key::F12},         {"Escape", Key::Escape},   {"Space", Key::Space},
        {"Enter", Key::Return},    {"NumpadEnter", Key::Return}, {"ArrowLeft", Key::LeftArrow},
        {"ShiftRight", Key::RightShift}, {"Equal", Key::Equals}, {"NumpadAdd", Key::Plus}, {"Slash", Key::Slash},
        // Not the game's keys, or not key codes at all.
        {"F13", Key::None},        {"F0", Key::None},         {"F", Key::None},          {"Key", Key::None},
        {"KeyAA", Key::None},      {"Digit10", Key::None},    {"keya", Key::None},       {"", Key::None},
        {"MetaLeft", Key::None},   {"F1x", Key::None},
    };
    for (auto& [code, key] : cases) EXPECT_EQ(WebInput::KeyFromCode(code), key) << '"' << code << '"';
}

TEST(WebInput, MouseButtonsAreTheDesktopsPointers) {
    EXPECT_EQ(WebInput::MousePointer(0), -1);
    EXPECT_EQ(WebInput::MousePointer(2), -2);
    EXPECT_EQ(WebInput::MousePointer(1), -3);
    EXPECT_EQ(WebInput::MousePointer(3), 0);
    EXPECT_EQ(WebInput::MouseKey(0), Key::Mouse0);
    EXPECT_EQ(WebInput::MouseKey(2), Key::Mouse1);
    EXPECT_EQ(WebInput::MouseKey(1), Key::Mouse2);
    EXPECT_EQ(WebInput::MouseKey(4), Key::None);
}

TEST(WebInput, WheelStepsAreNotchesAwayFromTheUser) {
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(100, 0), -1);  // one notch toward the user, in pixels
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(-3, 1), 1);    // one notch away, in lines
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(2, 2), -2);    // pages
    EXPECT_FLOAT_EQ(WebInput::WheelNotches(0, 0), 0);
}

}  // namespace
}  // namespace td
