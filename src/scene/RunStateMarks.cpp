/*
 * Builds two marks that start hidden, a tinted edge glow and a paused caption, and a RunStateView
 * that receives them along with the button faces, the hearts counter and a sound. The view is
 * wired once, at build time, from PlayerManager and CoinManager, so their buttons and labels must
 * exist by then; what is missing is simply left unset.
 */
#include "scene/RunStateMarks.h"

#include "engine/AudioSource.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interaction/CoinManager.h"
#include "screens/UiKit.h"
#include "audio/SoundBank.h"
#include "screens/PlayerManager.h"
#include "screens/RunStateView.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {

// White, clear in the middle and growing opaque towards every edge: tinted red it frames the
// board without hiding it.
TexturePtr EdgeGlow() {
    // Static, so the texture is made on the first call and shared by later ones.
    static TexturePtr glow = std::make_shared<Texture2D>(128, 72, "edge glow", [](Texture2D& t) {
        for (int y = 0; y < t.height(); ++y)
            for (int x = 0; x < t.width(); ++x) {
                const float u = (static_cast<float>(x) + 0.5f) / static_cast<float>(t.width());
                const float v = (static_cast<float>(y) + 0.5f) / static_cast<float>(t.height());
                const float edge = std::min({u, 1 - u, v, 1 - v});  // 0 at the border, 0.5 in the middle
                // The band covers 13% of the width and of the height. Halfway through it, edge =
                // 0.065 gives 0.5 to the power 1.3, about 0.41; from 0.13 inwards the clamp gives
                // 0.
                const float a = std::pow(std::clamp(1 - edge / 0.13f, 0.0f, 1.0f), 1.3f);
                t.SetPixel(x, y, Color(1, 1, 1, a));
            }
    });
    glow->wrap = WrapMode::Clamp;
    return glow;
}

Image* FaceOf(const Ref<Button>& b) { return b ? b->GetComponent<Image>() : nullptr; }

}  // namespace

void RunStateMarks::Build(World& world) {
    GameObject* canvas = world.Find("Canvas");
    if (!canvas) return;

    GameObject* edge = UiKit::Stretched(canvas, "low_hearts_edge");
    Image* glow = UiKit::Fill(edge, Color(1, 0.06f, 0.04f, 0.85f));
    glow->sprite = EdgeGlow();
    // The glow is as large as the canvas, so it must not catch the pointer.
    glow->raycast_target = false;
    edge->transform()->SetSiblingIndex(0);  // under the whole interface
    edge->SetActive(false);

    // Under the clock, over the board's far edge: seen, but never in the way.
    GameObject* mark = UiKit::Panel(canvas, "paused_mark", Vector2(0.5f, 1), Vector2(160, 34), Vector2(0, -104));
    UiKit::Frame(mark, Vector2(160, 34), Color(0.05f, 0.07f, 0.1f, 0.72f), Color(1, 1, 1, 0.25f))->raycast_target = false;
    Text* caption = UiKit::KeyLabel(mark, "text", Vector2(0.5f), Vector2(150, 30), Vector2(0), 19, "hud_paused");
    caption->font_style = FontStyle::Bold;
    caption->resize_text_min_size = 14;
    caption->color = Color::Hex(0xf0f4fa);
    caption->raycast_target = false;
    mark->SetActive(false);
    // With the head-up display, under every panel and dialog.
    if (Transform* hud = canvas->transform()->Find("hud")) mark->transform()->SetSiblingIndex(hud->GetSiblingIndex() + 1);

    GameObject* obj = world.CreateObject("RunStateView");
    // The view sits on an object of its own, so it is not switched off together with the marks.
    auto* view = obj->AddComponent<RunStateView>();
    view->edge = glow;
    view->paused_mark = mark;
    if (PlayerManager* flow = PlayerManager::Instance.get()) {
        view->stop_face = FaceOf(flow->btn_stop);
        view->start_face = FaceOf(flow->btn_start);
        // The stop face's present colour serves for stop while running and for start while paused,
        // so the two buttons can trade looks. It has to be read here, before the view recolours a
        // face.
        if (view->stop_face) view->running_stop = view->paused_start = view->stop_face->color;
        if (view->start_face) view->running_start = view->start_face->color;
    }
    if (CoinManager* wallet = CoinManager::Instance.get(); wallet && wallet->heart_number) {
        view->heart_text = wallet->heart_number;
        // The number's parent is the counter's whole box, so the chip goes with the number.
        view->heart_counter = wallet->heart_number->transform()->parent()->gameObject();
    }
    auto* source = obj->AddComponent<AudioSource>();
    source->play_on_awake = false;
    source->spatial_blend = 0;  // heard wherever the camera is
    source->unscaled_time = true;
    view->cue_source = source;
    view->heart_cue = SoundBank::HeartLost();
}

}  // namespace td
