#include "presentation/EffectLife.h"

#include "engine/GameObject.h"
#include "engine/MeshRenderer.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <algorithm>

namespace td {

void EffectLife::Start() { scale_ = transform()->localScale(); }

void EffectLife::Update() {
    age_ += Time::deltaTime();
    // Nobody sees the growing and fading in a world that is not drawn; the end still comes.
    if (!gameObject()->world()->drawn()) {
        if (age_ >= seconds) World::Current().Destroy(gameObject());
        return;
    }
    float k = std::clamp(seconds > 0 ? age_ / seconds : 1.0f, 0.0f, 1.0f);
    if (grow_from != 1 || grow_to != 1) transform()->SetLocalScale(scale_ * Mathf::LerpUnclamped(grow_from, grow_to, 1 - (1 - k) * (1 - k)));
    if (fade)
        for (MeshRenderer* r : gameObject()->GetComponents<MeshRenderer>()) {
            Color c = r->material()->color();
            c.a = 1 - k;
            r->material()->SetColor(c);
        }
    if (age_ >= seconds) World::Current().Destroy(gameObject());
}

}  // namespace td
