// What every model builder needs: scene objects with a mesh, the shared materials the
// builders draw with, and colour helpers.
//
// Models are painted with vertex colours (MeshBuilder tints), so most parts share one white
// lit material and a whole rigid part is one mesh and one draw.
//
//   GameObject* base = ArtKit::Part(world, parent, "base", mesh, ArtKit::Lit());
//   GameObject* pivot = ArtKit::Node(world, parent, "head", {0, 0.4f, 0});
#pragma once

#include "engine/GameObject.h"
#include "engine/Material.h"
#include "engine/Mesh.h"
#include "engine/World.h"

#include <string>

namespace td {

class ArtKit {
public:
    // An empty pivot under `parent` (null: a root object).
    static GameObject* Node(World& world, Transform* parent, const std::string& name, Vector3 position = Vec3::zero,
                            const Quaternion& rotation = Quat::Identity(), Vector3 scale = Vec3::one);
    // A drawn part: an object with a MeshRenderer.
    static GameObject* Part(World& world, Transform* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                            Vector3 position = Vec3::zero, const Quaternion& rotation = Quat::Identity(),
                            Vector3 scale = Vec3::one);

    // Shared materials: white, so vertex colours show as painted.
    static MaterialPtr Lit();
    // Lit, with an emission glow (lamps, crystals, plasma cores).
    static MaterialPtr Glow(Color emission);
    static MaterialPtr Unlit(Color color = Color::White(), TexturePtr texture = nullptr);
    // Alpha-blended, lit or unlit.
    static MaterialPtr Transparent(Color color, TexturePtr texture = nullptr, bool lit = false);
    // A see-through mark lying on the ground (a shadow): drawn before the see-through things
    // that stand above the ground, so all of them share a few draws.
    static MaterialPtr GroundMark(Color color, TexturePtr texture);
    static MaterialPtr Additive(Color color, TexturePtr texture = nullptr);
    // For particle systems: alpha-blended ("Particles") or glowing ("Particles/Additive").
    static MaterialPtr Particles(TexturePtr texture, bool additive = false, Color color = Color::White());

    // Shared unit shapes the builders scale and place: a cylinder and a cone of radius 0.5 and
    // height 1, a ball of diameter 1, a unit cube, a ring of radius 0.5 (tube 0.1).
    static const Mesh& Cylinder();
    static const Mesh& Ball();
    static const Mesh& Cube();
    static const Mesh& Cone();
    static const Mesh& Ring();
    // A flat square of side 1 facing up, shared by the soft shadows under monsters and towers
    // (scaled to their size) so that all of them are one batch.
    static const MeshPtr& ShadowPlate();
    // A soft round shadow of `size` on the ground under `parent`, `height` above it.
    static GameObject* Shadow(World& world, Transform* parent, float size, Color color, float height = 0);
    // Their sides round the axis (the ball's rings pole to pole, the ring's tube sides).
    static constexpr int kCylinderSides = 12, kBallSides = 12, kBallRings = 8, kConeSides = 10, kRingSides = 16,
                         kRingTubeSides = 6;
    static constexpr float kRingTube = 0.1f;

    static Color Mix(Color a, Color b, float t);
    static Color Shade(Color c, float factor);  // darker below 1, lighter above (alpha kept)
    static Color WithAlpha(Color c, float alpha);
};

}  // namespace td
