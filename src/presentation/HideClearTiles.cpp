/*
 * Compares each direct child's material alpha with a small threshold and writes the renderer's
 * enabled flag only when the two disagree. Children without a renderer or material are skipped.
 */
#include "presentation/HideClearTiles.h"

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/MeshRenderer.h"

namespace td {

void HideClearTiles::LateUpdate() {
    for (Transform* child : transform()->children()) {
        auto* r = child->gameObject()->GetComponent<MeshRenderer>();
        if (!r || !r->sharedMaterial()) continue;
        const bool shows = r->sharedMaterial()->GetColor("_Color").a > 0.001f;
        if (r->enabled() != shows) r->SetEnabled(shows);
    }
}

}  // namespace td
