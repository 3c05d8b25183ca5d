// The player comforts on the real game scene: the fast-forward against the pause rules, the
// placement preview's verdict from the floor's own path test, and the preferences that keep
// the choices.
#include "interaction/InteractionFixture.h"

#include "board/PaintTable.h"
#include "core/RunStats.h"
#include "core/ComfortPrefs.h"
#include "engine/FramePacer.h"
#include "engine/Time.h"
#include "engine/Material.h"
#include "engine/ui/Image.h"
#include "engine/MeshRenderer.h"
#include "interaction/ClickFloor.h"
#include "interaction/GameSpeed.h"
#include "interaction/Hotkeys.h"
#include "language/LocalizationService.h"
#include "presentation/ComfortPalette.h"
#include "presentation/PlacementPreview.h"
#include "presentation/RoutePreview.h"
#include "language/TextFormat.h"
#include "scene/ComfortParts.h"
#include "screens/MessageBoxQuit.h"
#include "screens/RunStatsPage.h"
#include "screens/PlayerManager.h"
#include "screens/SettingPanelManager.h"
#include "screens/UiScaleFit.h"

namespace td {
namespace {

class ComfortsTest : public InteractionFixture {
protected:
    // Game seconds that pass over `frames` drawn frames of 1/60 s, paced as the window paces them.
    double GameSecondsOver(int frames) {
        const double t0 = Time::timeAsDouble();
        for (int i = 0; i < frames; ++i) StepFrame(world(), pacer_, LevelRunner::kFrame, nullptr, nullptr);
        return Time::timeAsDouble() - t0;
    }
    FramePacer pacer_;
};

TEST_F(ComfortsTest, SpeedMultipliesRunningTimeAndNeverUndoesAPause) {
    Boot(1);
    GameSpeed& speed = *GameSpeed::Instance;
    PlayerManager& flow = *PlayerManager::Instance;
    const double frame = LevelRunner::kFrame;
    for (int s : {1, 2, 3}) {
        SCOPED_TRACE(s);
        speed.SetSpeed(s);
        EXPECT_NEAR(GameSecondsOver(60), 60 * frame * s, 1e-4);
        // Every pause of the game is the time scale at 0, whatever the speed.
        flow.GameStop();
        EXPECT_EQ(GameSecondsOver(60), 0.0);
        speed.Cycle();  // choosing another speed while paused does not resume
        EXPECT_EQ(GameSecondsOver(10), 0.0);
        speed.SetSpeed(s);
        flow.GameStart();
        EXPECT_NEAR(GameSecondsOver(30), 30 * frame * s, 1e-4);
        // A dialog that pauses and resumes works the same way.
        MessageBoxQuit::Instance->Show();
        EXPECT_EQ(GameSecondsOver(10), 0.0);
        MessageBoxQuit::Instance->Hide();
        EXPECT_NEAR(GameSecondsOver(10), 10 * frame * s, 1e-4);
    }
    // The clock's hours come s times sooner.
    speed.SetSpeed(3);
    const MTime start = run().Clock();
    GameSecondsOver(static_cast<int>(2.0 / frame / 3) + 2);
    EXPECT_NE(run().Clock(), start);
    // The speed runs more ticks, never longer ones: a tick is 1/60 s at any speed.
    const double t0 = Time::timeAsDouble();
    Step();
    EXPECT_NEAR(Time::timeAsDouble() - t0, frame, 1e-6);
}

TEST_F(ComfortsTest, SpaceResumesOnlyItsOwnPause) {
    Boot(1);
    Hotkeys& keys = *Hotkeys::Instance;
    keys.Run(Hotkeys::Action::Pause);
    EXPECT_EQ(Time::timeScale(), 0);
    keys.Run(Hotkeys::Action::Pause);
    EXPECT_EQ(Time::timeScale(), 1);
    // Under the quit confirmation's pause, Space and the board keys do nothing.
    MessageBoxQuit::Instance->Show();
    keys.Run(Hotkeys::Action::Pause);
    keys.Run(Hotkeys::Action::Delete);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_NE(Mode(), ClickFloorBehavior::DelItem);
    MessageBoxQuit::Instance->Hide();
    // Esc opens the settings (which pause) and closes them again.
    keys.Run(Hotkeys::Action::Settings);
    EXPECT_TRUE(SettingPanelManager::Instance->IsShown());
    EXPECT_EQ(Time::timeScale(), 0);
    keys.Run(Hotkeys::Action::Settings);
    EXPECT_FALSE(SettingPanelManager::Instance->IsShown());
    EXPECT_EQ(Time::timeScale(), 1);
    // D is the delete button: a second press leaves the mode.
    keys.Run(Hotkeys::Action::Delete);
    EXPECT_EQ(Mode(), ClickFloorBehavior::DelItem);
    keys.Run(Hotkeys::Action::Delete);
    EXPECT_EQ(Mode(), ClickFloorBehavior::SelectItem);
}

TEST_F(ComfortsTest, PreviewMarksACellRedExactlyWhenTheFloorWouldRefuseIt) {
    Boot(3);  // no tutorial over the board
    // A wall of rocks across the field at row 10 with one gap: every route goes through it.
    int gap = -1;
    for (int x = 2; x <= 16; ++x)
        if (cell(x, 10).value == NodeDef::Empty && gap < 0 && x > 6) gap = x;
    ASSERT_GT(gap, 0);
    for (int x = 2; x <= 16; ++x)
        if (x != gap && cell(x, 10).value == NodeDef::Empty) Build(NodeDef::RockTower, {{x, 10}});
    for (const RoutePreview::Route& r : RoutePreview::CurrentRoutes()) {
        ASSERT_FALSE(r.empty());
        EXPECT_NE(std::find(r.begin(), r.end(), RoutePreview::Cell{gap, 10}), r.end());
    }
    std::pair<int, int> open{-1, -1};
    for (auto [x, y] : EmptyCells())
        if (y == 12 && x > 4 && x < 14 && ClickFloor::PathStaysOpen(x, y)) open = {x, y};
    ASSERT_GE(open.first, 0);

    GiveCards(NodeDef::RockTower, 2);
    Select(NodeDef::RockTower);
    PlacementPreview& preview = *PlacementPreview::Instance;
    EXPECT_TRUE(preview.ShowAt(gap, 10).blocked);
    const PlacementPreview::Verdict fine = preview.ShowAt(open.first, open.second);
    EXPECT_TRUE(fine.shown);
    EXPECT_FALSE(fine.blocked);
    // The routes shown while hovering are the ones the board would have with the rock there.
    Step();
    ASSERT_EQ(RoutePreview::Instance->Shown().size(), state().grid_start.size());
    EXPECT_EQ(RoutePreview::Instance->Shown(), RoutePreview::RoutesWithWall(open.first, open.second));

    // The floor agrees with both verdicts.
    TapCell(gap, 10);
    EXPECT_EQ(cell(gap, 10).value, NodeDef::Empty);
    Select(NodeDef::RockTower);
    TapCell(open.first, open.second);
    EXPECT_EQ(cell(open.first, open.second).value, NodeDef::RockTower);

    // A mine stands on a walkable cell: never red, even in the gap.
    GiveCards(NodeDef::MineTower1, 1);
    Select(NodeDef::MineTower1);
    const PlacementPreview::Verdict mine = preview.ShowAt(gap, 10);
    EXPECT_TRUE(mine.shown);
    EXPECT_FALSE(mine.blocked);
    EXPECT_GT(mine.range, 0);
}

TEST_F(ComfortsTest, ChoicesAreKeptInThePreferences) {
    Boot(1);
    GameSpeed::Instance->SetSpeed(3);
    ComfortPrefs::SetUiScalePercent(125);
    ComfortPalette::Set(HighlightScheme::ColourBlind);
    EXPECT_EQ(ComfortPrefs::Speed(), 3);
    EXPECT_EQ(ComfortPrefs::UiScalePercent(), 125);
    EXPECT_EQ(ComfortPrefs::Palette(), HighlightScheme::ColourBlind);
    // Leaving the scene drops back to x1; the next run's speed service starts at the kept one.
    world().Destroy(GameSpeed::Instance->gameObject());
    Step();
    EXPECT_EQ(Time::speed(), 1);
    GameSpeed* next = world().CreateObject("GameSpeed")->AddComponent<GameSpeed>();
    EXPECT_EQ(next->GetSpeed(), 3);
    EXPECT_EQ(Time::speed(), 3);
    // The canvas takes the kept interface size (as far as the window lets it: see the layout test).
    ComfortParts::ApplyUiScale(world());
    EXPECT_FLOAT_EQ(world().Find("Canvas")->GetComponent<UiScaleFit>()->chosen(), 1.25f);
    // Out-of-range and damaged values read as the defaults or the nearest bound.
    ComfortPrefs::SetSpeed(7);
    EXPECT_EQ(ComfortPrefs::Speed(), 3);
    ComfortPrefs::SetUiScalePercent(10);
    EXPECT_EQ(ComfortPrefs::UiScalePercent(), 75);
    Prefs::SetString(ComfortPrefs::kSpeedKey, "fast");
    Prefs::SetString(ComfortPrefs::kUiScaleKey, "");
    EXPECT_EQ(ComfortPrefs::Speed(), 1);
    EXPECT_EQ(ComfortPrefs::UiScalePercent(), 100);
    ComfortPalette::Set(HighlightScheme::Standard);
}

TEST_F(ComfortsTest, ColourBlindHighlightsCarryAPatternAndGoBackToThePlainTile) {
    Boot(1);
    PaintTable& painter = *PaintTable::Instance;
    auto tile = [&](int x, int y) { return painter.grids[static_cast<size_t>(x)][static_cast<size_t>(y)]->material(); };
    const auto empty = EmptyCells().front();
    const TexturePtr plain = tile(empty.first, empty.second)->GetTexture("_MainTex");
    ComfortPalette::Set(HighlightScheme::ColourBlind);
    board().HighLightEmptyCubeAndTowerCube();
    EXPECT_NE(tile(empty.first, empty.second)->GetColor("_Color"), painter.tower_color);
    EXPECT_NE(tile(empty.first, empty.second)->GetTexture("_MainTex"), plain);
    board().DestroyHighLightCube();
    EXPECT_EQ(tile(empty.first, empty.second)->GetColor("_Color"), painter.default_color);
    EXPECT_EQ(tile(empty.first, empty.second)->GetTexture("_MainTex"), plain);
    ComfortPalette::Set(HighlightScheme::Standard);
    board().HighLightEmptyCubeAndTowerCube();
    EXPECT_EQ(tile(empty.first, empty.second)->GetColor("_Color"), painter.tower_color);
}

// Whatever is on the board already shows a new palette at once: the lit tiles, the ghost's
// marks, the route lines and the open statistics page's bars.
TEST_F(ComfortsTest, APaletteChangeRepaintsWhatIsAlreadyDrawn) {
    Boot(3);
    PaintTable& painter = *PaintTable::Instance;
    const auto empty = EmptyCells().front();
    auto tile = [&] { return painter.grids[static_cast<size_t>(empty.first)][static_cast<size_t>(empty.second)]->material(); };
    auto colour_of = [&](const char* path) {
        Transform* t = PlacementPreview::Instance->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_Color") : Color();
    };
    // One family with damage, so the page has a bar.
    const int tower = 0, victim = 0;
    RunStats::Instance->NoteTowerBuilt(&tower, NodeDef::AcidTower1);
    {
        RunStats::Credit credit(&tower);
        RunStats::Instance->NoteDamage(&victim, 10);
    }
    GiveCards(NodeDef::CrossbowTower1, 1);
    Select(NodeDef::CrossbowTower1);  // lights the cells that take it
    ASSERT_TRUE(PlacementPreview::Instance->ShowAt(empty.first, empty.second).shown);
    RunStatsPage::Instance->Show();
    Step();
    const Color lit = tile()->GetColor("_Color");
    for (HighlightScheme scheme : {HighlightScheme::ColourBlind, HighlightScheme::Standard}) {
        SCOPED_TRACE(static_cast<int>(scheme));
        ComfortPalette::Set(scheme);
        Step();
        // Lit again in the standard palette, the tile is as it was lit first.
        EXPECT_EQ(tile()->GetColor("_Color") == lit, scheme == HighlightScheme::Standard);
        EXPECT_EQ(colour_of("placement_marker"), ComfortPalette::Allowed());
        EXPECT_EQ(colour_of("range_disc"), ComfortPalette::Range());
        Transform* line = RoutePreview::Instance->transform()->Find("route_lines/route");
        ASSERT_NE(line, nullptr);
        EXPECT_EQ(line->gameObject()->GetComponent<MeshRenderer>()->sharedMaterial()->GetColor("_Color"), ComfortPalette::Entrance(0));
        EXPECT_EQ(RunStatsPage::Instance->rows.front().bar->color, ComfortPalette::Bar());
    }
}

// Labels composed from a format and a number compose again when the language changes: the
// clock's day line and the open statistics page.
TEST_F(ComfortsTest, ALanguageChangeComposesTheDayLineAndTheStatisticsAgain) {
    Boot(3);
    LocalizationService& lang = *LocalizationService::Instance;
    RunStatsPage::Instance->Show();
    for (const char* language : {"Chinese", "English"}) {
        SCOPED_TRACE(language);
        lang.SetLocalization(language);
        Step();
        EXPECT_EQ(clock().txt_day->text, FormatText(lang.GetTextByKey("DateFormat"), clock().GetDay() + 1));
        EXPECT_EQ(clock().txt_day->font, lang.GetFont());
        // The level's preset towers have stood since it began.
        const std::string name = lang.GetTextByKey(NodeDefName(RunStats::Instance->LongestLived().def) + "_name");
        EXPECT_NE(RunStatsPage::Instance->txt_longest->text.find(name), std::string::npos) << name;
    }
}

}  // namespace
}  // namespace td
