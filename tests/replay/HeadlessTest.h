// Tests that build their own worlds: quiet log, no sound device, preferences in memory.
#pragma once

#include "engine/Device.h"
#include "engine/Log.h"
#include "engine/Prefs.h"

#include <gtest/gtest.h>

namespace td {

class HeadlessTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetQuiet(true);
        Application::SetHeadless(true);
        Prefs::OpenInMemory();
        Prefs::DeleteAll();
    }
    void TearDown() override {
        Application::SetHeadless(false);
        Log::SetQuiet(false);
    }
};

}  // namespace td
