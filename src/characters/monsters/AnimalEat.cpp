/*
 * Start moves the body to the "nextround" layer, plays "run" at speed 0 and destroys the two extra
 * children if present; the animator is taken from this object itself, not from a "model" child.
 */
#include "characters/monsters/AnimalEat.h"

#include "characters/monsters/AnimalIdel.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"

namespace td {

void AnimalEat::Remap(const Remapper& r) { r(animator); }

void AnimalEat::Start() {
    AnimalIdel::SetLayerRecursively(gameObject(), LayerMask::Define("nextround"));
    animator = GetComponent<Animator>();
    if (animator) {
        animator->Play("run", 3.0f);
        animator->speed = 0;
    }
    for (const char* child : {"hp_bar", "minimap"})
        if (Transform* t = transform()->Find(child)) World::Current().Destroy(t->gameObject());
}

}  // namespace td
