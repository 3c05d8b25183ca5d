// The layout export for level designers: in a run's settings, one button writes the board's
// towers and rocks to the log as the lines of a level layout, and says where they went.
#include "screens/ScreensFixture.h"

#include "board/PrintTowerPos.h"
#include "engine/Log.h"
#include "screens/MessageBoxForm.h"

#include <algorithm>

namespace td {
namespace {

class LayoutExport : public ScreensFixture {};

TEST_F(LayoutExport, TheRunsSettingsExportTheBoardAsLayoutLines) {
    Boot(9);  // presets of towers and rocks
    StepSeconds(0.5f);
    const std::string layout = PrintTowerPos::LayoutText();
    ASSERT_NE(layout.find(" nodes["), std::string::npos) << layout;
    Press("btn_menu");
    Log::Clear();
    Press("btn_export_layout");
    const auto& lines = Log::Recent();
    EXPECT_NE(std::find(lines.begin(), lines.end(), layout), lines.end()) << "the layout lines are in the log";
    ASSERT_TRUE(MessageBoxForm::Instance->IsShown()) << "the designer is told where they went";
    const Transform* box = MessageBoxForm::Instance->transform();
    EXPECT_EQ(box->GetSiblingIndex() + 1, box->parent()->childCount()) << "over the settings";
    const int before = box->GetSiblingIndex();
    Press("btn_close");
    EXPECT_LT(box->GetSiblingIndex(), before) << "back in its place once closed";
}

}  // namespace
}  // namespace td
