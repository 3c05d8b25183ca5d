// The scene's light: one directional light (the first active one) plus an ambient colour.
//
//   auto* sun = world.CreateObject("Sun")->AddComponent<Light>();
//   sun->transform()->SetEulerAngles({50, -30, 0});   // shines along its +Z
//   RenderSettings::ambient_light = Color(0.4f, 0.4f, 0.45f);
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

enum class LightType { Directional };

class Light : public Component {
    COMPONENT(Light)
public:
    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.0f;

    // World direction the light travels in (its object's forward).
    Vector3 direction() const;
    // The first active, enabled light of the current world, or null.
    static Light* main();
};

// Scene-wide lighting values.
struct RenderSettings {
    static inline Color ambient_light{0.35f, 0.37f, 0.42f, 1.0f};
};

}  // namespace td
