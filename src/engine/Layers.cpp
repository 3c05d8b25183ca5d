/*
 * Maps layer names to numbers through one shared table of 32 slots, one for each bit of the mask.
 */
#include "engine/Layers.h"

#include <array>

namespace td {

static std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names;
}

int LayerMask::NameToLayer(const std::string& name) {
    // Unused slots hold empty names, so an empty name would otherwise match one of them.
    if (name.empty()) return -1;
    auto& n = Names();
    for (int i = 0; i < 32; ++i)
        if (n[static_cast<size_t>(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < 32 ? Names()[static_cast<size_t>(layer)] : std::string();
}

int LayerMask::Define(const std::string& name) {
    int l = NameToLayer(name);
    if (l >= 0) return l;
    auto& n = Names();
    for (int i = 8; i < 32; ++i) {
        if (n[static_cast<size_t>(i)].empty()) {
            n[static_cast<size_t>(i)] = name;
            return i;
        }
    }
    // Slots 8 to 31 hold 24 names; a further new one gets -1.
    return -1;
}

}  // namespace td
