// A world with one screen-space canvas (reference 1136 x 640) and helpers to add rectangles.
#pragma once

#include "engine/Device.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

namespace td::testing {

class UiFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1136, 640, 96);
        EventSystem::CancelAll();
        canvas = MakeCanvas("Canvas", 0);
    }
    void TearDown() override {
        EventSystem::CancelAll();
        Screen::SetSize(1136, 640, 96);
    }

    Canvas* MakeCanvas(const std::string& name, int sortOrder) {
        GameObject* go = world.CreateObject(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->sort_order = sortOrder;
        go->AddComponent<CanvasScaler>();
        return c;
    }

    // A rectangle of `size` whose lower-left corner sits at `lowerLeft` in its parent
    // (anchored at the parent's lower-left corner).
    RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 lowerLeft, Vector2 size) {
        GameObject* go = world.CreateObject(name, parent);
        auto* rt = go->AddComponent<RectTransform>();
        rt->anchor_min = rt->anchor_max = {0, 0};
        rt->pivot = {0, 0};
        rt->anchored_position = lowerLeft;
        rt->size_delta = size;
        return rt;
    }

    Image* MakeImage(const std::string& name, Transform* parent, Vector2 lowerLeft, Vector2 size) {
        return MakeRect(name, parent, lowerLeft, size)->gameObject()->AddComponent<Image>();
    }

    Transform* root() { return canvas->transform(); }

    World world;
    Canvas* canvas = nullptr;
};

}  // namespace td::testing
