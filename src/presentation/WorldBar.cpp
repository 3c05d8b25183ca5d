/*
 * Reuses or adds the rectangle and canvas on the given object, then creates two stretched child
 * images, the second of which is returned for the caller to drive. Null in gives null out; the
 * children are created on every call, so each object should be built once.
 */
#include "presentation/WorldBar.h"

#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace td {

Image* WorldBar::Build(GameObject* obj, Vector2 size, Color fill, Color back) {
    if (!obj) return nullptr;
    auto* rect = obj->GetComponent<RectTransform>();
    if (!rect) rect = obj->AddComponent<RectTransform>();
    rect->size_delta = size;  // canvas units are world units here
    auto* canvas = obj->GetComponent<Canvas>();
    if (!canvas) canvas = obj->AddComponent<Canvas>();
    canvas->render_mode = RenderMode::WorldSpace;

    World& world = *obj->world();
    auto part = [&](const char* name, Color color, float inset) {
        GameObject* go = world.CreateObject(name, obj->transform());
        auto* rt = go->AddComponent<RectTransform>();
        rt->Stretch();
        // Pulls all four edges in by the same amount, leaving a rim of the back visible around the
        // fill.
        rt->SetOffsets(Vector2(inset), Vector2(-inset));
        auto* image = go->AddComponent<Image>();
        image->color = color;
        // Keeps the bar from catching pointer input meant for what is behind it.
        image->raycast_target = false;
        return image;
    };
    part("back", back, 0);
    // The inset follows the height alone: a bar 0.12 high gets a rim of 0.0144, however long it
    // is.
    Image* front = part("fill", fill, size.y * 0.12f);
    front->type = Image::Type::Filled;
    front->fill_method = Image::FillMethod::Horizontal;
    front->fill_origin = 0;
    return front;
}

}  // namespace td
