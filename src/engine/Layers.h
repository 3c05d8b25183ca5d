// Layers by name. The first eight are the engine's; the game adds its own with Define.
#pragma once

#include <string>

namespace td {

class LayerMask {
public:
    static constexpr int Default = 0;
    static constexpr int UI = 5;
    // Layer number of a name, or -1 when it has none.
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    // Gives the name a layer (the next free one from 8) unless it has one; returns it.
    static int Define(const std::string& name);
    static unsigned GetMask(const std::string& name) {
        int l = NameToLayer(name);
        return l < 0 ? 0u : (1u << l);
    }
};

}  // namespace td
