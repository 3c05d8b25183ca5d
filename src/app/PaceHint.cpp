/*
 * Keeps one banner in step with a yes-or-no state. It is built the first time the game falls
 * behind, and from then on only shown and hidden.
 */
#include "app/PaceHint.h"

#include "engine/GameObject.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UiKit.h"
#include "language/LanguageSubscription.h"

namespace td {

void PaceHint::Set(World& world, bool behind) {
    // Repeated calls with the same state end here, so Set can be called often.
    if (behind == shown_) return;
    shown_ = behind;
    if (!canvas_ && behind) {
        GameObject* canvas = world.CreateObject("PaceHintCanvas");
        canvas->AddComponent<Canvas>()->sort_order = 60;
        canvas->AddComponent<CanvasScaler>();
        canvas->AddComponent<RectTransform>();
        world.DontDestroyOnLoad(canvas);
        GameObject* box = UiKit::Panel(canvas, "hint", Vector2(0.5f, 1), Vector2(560, 34), Vector2(0, -124));
        // Neither the box nor its text takes taps, so the banner does not block what lies beneath
        // it.
        UiKit::Fill(box, Color(0.35f, 0.08f, 0.08f, 0.85f))->raycast_target = false;
        Text* t = UiKit::KeyLabel(box, "text", Vector2(0.5f, 0.5f), Vector2(540, 30), Vector2(0), 17, "pace_behind");
        t->raycast_target = false;
        LanguageSubscription::ApplyFont({Ref<Text>(t)});
        canvas_ = canvas;
    }
    if (canvas_) canvas_->SetActive(behind);
}

}  // namespace td
