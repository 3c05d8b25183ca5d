/*
 * Start moves the body to the "nextround" layer, sets its animation with the speed at 0, and lets
 * a timer release it.
 */
#include "characters/monsters/AnimalIdel.h"

#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/Random.h"
#include "engine/World.h"

namespace td {

void AnimalIdel::Remap(const Remapper& r) { r(animator); }

// Walks the whole tree below obj, which must not be null; AnimalEat uses it too.
void AnimalIdel::SetLayerRecursively(GameObject* obj, int layer) {
    obj->layer = layer;
    for (Transform* c : obj->transform()->children()) SetLayerRecursively(c->gameObject(), layer);
}

void AnimalIdel::Start() {
    SetLayerRecursively(gameObject(), LayerMask::Define("nextround"));
    Transform* model = transform()->Find("model");
    animator = model ? model->gameObject()->GetComponent<Animator>() : nullptr;
    if (animator) {
        animator->SetInteger("animation", 1);
        animator->speed = 0;
    }
    // The random wait of up to a second keeps copies from moving in step. The animator is tested
    // again when the timer fires.
    StartCoroutine(GameState::Invoke_Method(
        [this] {
            if (animator) animator->speed = 1;
        },
        Random::Range(0.0f, 1.0f)));
    World& world = World::Current();
    if (Transform* bar = transform()->Find("hp_bar")) world.Destroy(bar->gameObject());
    if (Transform* mark = transform()->Find("minimap")) world.Destroy(mark->gameObject());
}

}  // namespace td
