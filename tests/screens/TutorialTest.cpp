// The tutorial: it opens two seconds after every boot of the first level and steps through its
// pages; the pages' texts are in both tables.
#include "screens/ScreensFixture.h"

#include "board/GameBoot.h"
#include "engine/World.h"
#include "language/LocalizationService.h"
#include "language/LocalizedLabel.h"
#include "scene/TutorialPages.h"
#include "screens/GuideManager.h"

namespace td {
namespace {

// Works on the GuideManager that the booted game provides through Instance; the paging test alone
// builds its own.
class TutorialTest : public ScreensFixture {
protected:
    GuideManager& guide() { return *GuideManager::Instance; }
    bool Open() { return guide().view->activeSelf(); }
    // The index of the one page shown, -1 for none, -2 for more than one.
    int PageShown() {
        // The fold starts at -1, takes the index of the first active page and drops to -2 at a
        // second one, where it stays: pages 0 and 2 active give 0, then -2.
        int shown = -1;
        for (size_t i = 0; i < guide().guides.size(); ++i)
            if (guide().guides[i]->activeSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
        return shown;
    }
    // Starts level 1 again through GameBoot, which lets one test see a second run.
    void BootLevelOne() {
        const LevelLayout* one = GameBoot::Instance->LayoutOfLevel(1);
        GameBoot::Instance->BootCheckPoint(one->routine, 1);
    }
};

TEST_F(TutorialTest, OpensTwoSecondsAfterEveryBootOfLevelOneAndStepsThroughItsPages) {
    Boot(1);
    ASSERT_EQ(guide().guides.size(), static_cast<size_t>(TutorialPages::kPages));
    for (int boot = 0; boot < 2; ++boot) {
        SCOPED_TRACE(boot == 0 ? "first boot" : "second boot");
        // The two steps bracket the delay: still closed at 1.9 s, open by 2.1 s.
        StepSeconds(1.9f);
        EXPECT_FALSE(Open());
        StepSeconds(0.2f);
        ASSERT_TRUE(Open());
        EXPECT_EQ(guide().view_index, 0);
        EXPECT_EQ(PageShown(), 0);
        EXPECT_EQ(TimeScale(), 1) << "the tutorial does not pause";
        for (int page = 1; page < TutorialPages::kPages; ++page) {
            Press("btn_guide_next");
            EXPECT_EQ(PageShown(), page);
        }
        // One press more than there are pages to turn to: it closes the view and puts the index
        // back to -1. The next pass needs it closed, or its check at 1.9 s would fail.
        Press("btn_guide_next");
        EXPECT_FALSE(Open());
        EXPECT_EQ(guide().view_index, -1);
        BootLevelOne();
    }
}

// The delayed start belongs to its run: a level chosen within the two seconds brings none.
TEST_F(TutorialTest, ALevelChosenBeforeTheTutorialOpensDoesNotGetIt) {
    Boot(1);
    StepSeconds(1.0f);
    const LevelLayout* ten = GameBoot::Instance->LayoutOfLevel(10);
    GameBoot::Instance->BootCheckPoint(ten->routine, 10);
    // Now 4 s after the first boot and 3 s after the second, so a start left over from level 1 or
    // one begun by level 10 would have shown itself.
    StepSeconds(3.0f);
    EXPECT_FALSE(Open());
}

TEST_F(TutorialTest, OtherLevelsHaveNoTutorial) {
    Boot(2);
    StepSeconds(3);
    EXPECT_FALSE(Open());
}

TEST_F(TutorialTest, PagingWithThreePagesAndWithNone) {
    for (int pages : {3, 0}) {
        SCOPED_TRACE(std::to_string(pages) + " pages");
        World& w = world();
        GameObject* root = w.CreateObject("guide");
        auto* g = root->AddComponent<GuideManager>();
        g->view = w.CreateObject("view", root->transform());
        for (int i = 0; i < pages; ++i) g->guides.push_back(w.CreateObject("page", g->view->transform()));
        // With three pages the index runs 0, 1, 2 and the third click closes the view; with none,
        // Guide() must leave the view inactive and the index at -1.
        g->Guide();
        if (pages == 0) {
            EXPECT_FALSE(g->view->activeSelf());
            EXPECT_EQ(g->view_index, -1);
        } else {
            EXPECT_TRUE(g->view->activeSelf());
            for (int step = 1; step <= pages; ++step) {
                EXPECT_EQ(g->view_index, step - 1);
                EXPECT_TRUE(g->guides[static_cast<size_t>(step - 1)]->activeSelf());
                g->btn_step_click();
            }
            EXPECT_FALSE(g->view->activeSelf());
        }
        // The view and pages hang below the root and go with it, so the next count starts afresh.
        w.DestroyImmediate(root);
    }
}

TEST_F(TutorialTest, EveryPageReadsInBothLanguages) {
    Boot(2);
    LocalizationService& lang = *LocalizationService::Instance;
    for (const char* language : {"English", "Chinese"}) {
        SCOPED_TRACE(language);
        lang.SetLocalization(language);
        // The lookup takes in inactive children too, as no page is open on level 2.
        for (const Ref<GameObject>& page : GuideManager::Instance->guides)
            for (LocalizedLabel* label : page->GetComponentsInChildren<LocalizedLabel>(true)) {
                const std::string text = lang.GetTextByKey(label->key);
                EXPECT_EQ(text.find("[ERROR KEY"), std::string::npos) << label->key;
                // size() counts bytes, not characters: at three bytes each in UTF-8, 21 Chinese
                // characters already pass.
                if (label->key.ends_with("_text")) {
                    EXPECT_GT(text.size(), 60u) << label->key << " says too little";
                }
            }
    }
}

}  // namespace
}  // namespace td
