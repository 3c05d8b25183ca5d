// Every label of the player's panels fits its box in both languages.
#include "InteractionFixture.h"

#include "language/LocalizedLabel.h"

namespace td {
namespace {

// Checks label sizes in the real scene rather than against a table of lengths: for each tower tab
// and language it walks the listed panels under the canvas and asks each label's text whether it
// fits.
class LabelsTest : public InteractionFixture {};

TEST_F(LabelsTest, PanelLabelsFitInEnglishAndChinese) {
    Boot(3);
    const char* const roots[] = {"BackpackPanelManager", "actions", "shop_draws", "RandomHelper", "TowerDetailUI",
                                 "CardComposeManager", "ShowCardManager", "DetailForm", "UnlockForm",
                                 "UpgradeMessageBox", "MessageBoxRock", "MessageBoxForm"};
    // Every card, each tab in turn.
    for (NodeDef kind : {NodeDef::AcidTower1, NodeDef::AcidTower2, NodeDef::AcidTower3, NodeDef::RockTower}) {
        for (const char* language : {"English", "Chinese"}) {
            SCOPED_TRACE(language);
            LocalizationService::Instance->SetLocalization(language);
            BackpackPanelManager::Instance->AddCount(kind);  // opens the kind's tab
            // The language and the tab are both set before the step, so the labels are measured
            // after a frame with both in place.
            Step();
            for (const char* root : roots) {
                Transform* t = world().Find("Canvas")->transform()->Find(root);
                ASSERT_NE(t, nullptr) << root;
                // Passing true takes in inactive objects, so panels that are closed now are
                // measured too.
                for (LocalizedLabel* label : t->gameObject()->GetComponentsInChildren<LocalizedLabel>(true)) {
                    if (td::Text* text = label->GetComponent<td::Text>()) {
                        EXPECT_TRUE(text->Fits()) << root << ": \"" << text->text << "\" in " << label->key;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace td
