/*
 * Creates scene objects and the materials, meshes and colours they are drawn with. Node places an
 * empty object, Part adds a renderer to one, and Shadow is a Part made of the shared plate, a
 * ground material and the soft disc texture. The materials are built through Make: Lit hands the
 * same instance to all callers, the others a new one per call. The unit meshes are built on first
 * use and then kept.
 */
#include "models/ArtKit.h"

#include "engine/MeshRenderer.h"
#include "models/ArtTextures.h"

#include <algorithm>

namespace td {

GameObject* ArtKit::Node(World& world, Transform* parent, const std::string& name, Vector3 position,
                         const Quaternion& rotation, Vector3 scale) {
    GameObject* obj = world.CreateObject(name, parent);
    obj->transform()->SetLocalPosition(position);
    obj->transform()->SetLocalRotation(rotation);
    obj->transform()->SetLocalScale(scale);
    return obj;
}

GameObject* ArtKit::Part(World& world, Transform* parent, const std::string& name, MeshPtr mesh, MaterialPtr material,
                         Vector3 position, const Quaternion& rotation, Vector3 scale) {
    GameObject* obj = Node(world, parent, name, position, rotation, scale);
    obj->AddComponent<MeshRenderer>(std::move(mesh), std::move(material));
    return obj;
}

namespace {
MaterialPtr Make(const char* shader, const char* name, Color color, TexturePtr texture) {
    auto m = std::make_shared<Material>(shader);
    m->name = name;
    m->SetColor(color);
    if (texture) m->SetMainTexture(std::move(texture));
    return m;
}
}  // namespace

MaterialPtr ArtKit::Lit() {
    // One instance for all callers: changing its colour or texture would change the look of all
    // parts drawn with it.
    static MaterialPtr lit = Make("Standard", "art/lit", Color::White(), nullptr);
    return lit;
}

MaterialPtr ArtKit::Glow(Color emission) {
    MaterialPtr m = Make("Standard", "art/glow", Color::White(), nullptr);
    m->SetColor("_EmissionColor", emission);
    return m;
}

MaterialPtr ArtKit::Unlit(Color color, TexturePtr texture) { return Make("Unlit", "art/unlit", color, std::move(texture)); }

MaterialPtr ArtKit::Transparent(Color color, TexturePtr texture, bool lit) {
    return Make(lit ? "Transparent" : "Unlit/Transparent", "art/transparent", color, std::move(texture));
}

MaterialPtr ArtKit::GroundMark(Color color, TexturePtr texture) {
    MaterialPtr m = Transparent(color, std::move(texture));
    // A lower queue number is drawn earlier, which puts the marks ahead of ordinary transparent
    // things.
    m->SetRenderQueue(RenderQueue::Transparent - 100);
    return m;
}

MaterialPtr ArtKit::Additive(Color color, TexturePtr texture) { return Make("Particles/Additive", "art/additive", color, std::move(texture)); }

MaterialPtr ArtKit::Particles(TexturePtr texture, bool additive, Color color) {
    return Make(additive ? "Particles/Additive" : "Particles", "art/particles", color, std::move(texture));
}

const Mesh& ArtKit::Cylinder() {
    static MeshPtr m = Mesh::Cylinder(0.5f, 1, kCylinderSides);
    return *m;
}
const Mesh& ArtKit::Ball() {
    static MeshPtr m = Mesh::Sphere(0.5f, kBallSides, kBallRings);
    return *m;
}
const Mesh& ArtKit::Cube() {
    static MeshPtr m = Mesh::Cube(1);
    return *m;
}
const Mesh& ArtKit::Cone() {
    static MeshPtr m = Mesh::Cone(0.5f, 1, kConeSides);
    return *m;
}
// Returned as a shared pointer rather than a mesh reference, because Part needs a handle that the
// renderer can hold.
const MeshPtr& ArtKit::ShadowPlate() {
    static MeshPtr plate = Mesh::Plane(1, 1);
    return plate;
}

GameObject* ArtKit::Shadow(World& world, Transform* parent, float size, Color color, float height) {
    // The plate has side 1, so scaling x and z by size makes it that wide. The disc texture fades
    // to nothing at the plate's edges, which makes the square look round.
    return Part(world, parent, "shadow", ShadowPlate(), GroundMark(color, ArtTextures::SoftDisc()), Vector3(0, height, 0),
                Quat::Identity(), Vector3(size, 1, size));
}

const Mesh& ArtKit::Ring() {
    static MeshPtr m = Mesh::Torus(0.5f, kRingTube, kRingSides, kRingTubeSides);
    return *m;
}

Color ArtKit::Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

Color ArtKit::Shade(Color c, float factor) {
    if (factor <= 1) return {c.r * factor, c.g * factor, c.b * factor, c.a};
    // Above 1 the excess is the share of the way to white: 1.25 lifts a channel of 0.6 to 0.7, and
    // from 2 on the colour is plain white.
    float t = std::min(factor - 1.0f, 1.0f);
    return {c.r + (1 - c.r) * t, c.g + (1 - c.g) * t, c.b + (1 - c.b) * t, c.a};
}

Color ArtKit::WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace td
