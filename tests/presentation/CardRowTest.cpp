// The card row: the shown cards of the open tab side by side, in hierarchy order, centred, with
// hidden and departing cards left out; short rows and rows longer than usual alike.
#include "engine/World.h"
#include "engine/ui/RectTransform.h"
#include "presentation/CardRow.h"

#include <gtest/gtest.h>

#include <vector>

namespace td {
namespace {

TEST(CardRowTest, ShownCardsStandSideBySideCentredInHierarchyOrder) {
    struct Case {
        int children;
        int hidden_every;  // every n-th child hidden (0: none)
    };
    const Case cases[] = {{0, 0}, {1, 0}, {3, 0}, {7, 3}, {40, 0}, {45, 4}};
    for (const Case& c : cases) {
        World world;
        GameObject* row_obj = world.CreateObject("content");
        row_obj->AddComponent<RectTransform>();
        CardRow* row = row_obj->AddComponent<CardRow>();
        std::vector<RectTransform*> shown;
        for (int i = 0; i < c.children; ++i) {
            GameObject* card = world.CreateObject("card", row_obj->transform());
            RectTransform* rect = card->AddComponent<RectTransform>();
            rect->anchored_position = Vector2(-999, -999);
            if (c.hidden_every && i % c.hidden_every == 0)
                card->SetActive(false);
            else
                shown.push_back(rect);
        }
        world.Step(1 / 60.0f);
        const float step = row->card_width + row->spacing;
        for (size_t i = 0; i < shown.size(); ++i) {
            const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(shown.size() - 1)) * step;
            EXPECT_NEAR(shown[i]->anchored_position.x, x, 1e-3f) << c.children << " children, card " << i;
            EXPECT_EQ(shown[i]->anchored_position.y, 0);
            EXPECT_EQ(shown[i]->anchor_min, Vector2(0.5f, 0.5f));
        }
    }
}

}  // namespace
}  // namespace td
