/*
 * Builds the markers shown with a tower out of small quads and merged meshes, and changes them
 * afterwards. The Build functions name their children, and the Set functions find them again by
 * those names, so the two sides must agree on "text" and "fill". Things that must face the camera
 * start from Facing, and their children are laid out in its plane, with smaller z nearer the
 * viewer. Meshes and the plate texture that don't vary are kept in statics and shared.
 * ApplyWreckLook instead alters an existing tower, which needs a child called "model".
 */
#include "models/TowerBadges.h"

#include "engine/MeshRenderer.h"
#include "engine/ParticleSystem.h"
#include "models/ArtKit.h"
#include "models/ArtTextures.h"
#include "presentation/Billboard.h"
#include "data/Palette.h"
#include "models/Shapes.h"
#include "presentation/Spinner.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace td {

namespace {

// Level plates draw in this queue and their digits in the next one, so a number always lands on
// top of its plate.
constexpr int kPlateQueue = RenderQueue::Transparent + 10;

MeshPtr UnitQuad() {
    static MeshPtr q = Mesh::Quad(1, 1);
    return q;
}

// A crisp round plate with a slightly darker rim, white so "_Color" tints it.
TexturePtr BadgePlate() {
    static TexturePtr t = [] {
        const int n = 64;
        auto tex = std::make_shared<Texture2D>(n, n, "art/badge", [](Texture2D& tex) {
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    // Distance of the pixel's centre from the middle of the texture, scaled so
                    // that 1 is the middle of an edge; the corners lie beyond 1 and come out
                    // transparent.
                    float r = std::hypot((static_cast<float>(x) + 0.5f) / n - 0.5f, (static_cast<float>(y) + 0.5f) / n - 0.5f) * 2;
                    // Fades over the last 1/32 of the radius, which is one pixel at this size, to
                    // smooth the edge.
                    float alpha = std::clamp((1 - r) * 32, 0.0f, 1.0f);
                    // The face darkens gently from 1 at the middle to about 0.9 at r = 0.82, then
                    // drops to 0.72 for the rim.
                    float shade = r > 0.82f ? 0.72f : 1.0f - 0.12f * r;
                    tex.SetPixel(x, y, Color(shade, shade, shade, alpha));
                }
        });
        tex->wrap = WrapMode::Clamp;
        return tex;
    }();
    return t;
}

GameObject* Facing(World& world, Transform* parent, const std::string& name, Vector3 at) {
    GameObject* obj = ArtKit::Node(world, parent, name, at);
    obj->AddComponent<Billboard>();
    return obj;
}

}  // namespace

GameObject* TowerBadges::BuildStarIcons(World& world, Transform* parent) {
    GameObject* holder = Facing(world, parent, "stars", Vector3(0, 1.15f, 0));
    holder->transform()->SetLocalScale(Vector3(1.3f));
    // Every tower shows the same five rows of stars: one mesh per grade for all of them, so
    // the stars of the whole board share a draw.
    static const std::array<MeshPtr, 5> rows = [] {
        MeshPtr star = Shapes::Star(5, 0.07f, 0.032f, 0.02f);
        MeshPtr outline = Shapes::Star(5, 0.09f, 0.045f, 0.01f);
        const Palette& pal = Palette::Get();
        std::array<MeshPtr, 5> built;
        for (int grade = 1; grade <= 5; ++grade) {
            MeshBuilder b;
            Color fill = pal.stars[static_cast<size_t>(grade - 1)].color;
            Color edge = ArtKit::Shade(pal.ui.text, 1.0f);
            for (int i = 0; i < grade; ++i) {
                // Centres the row on x = 0: grade 2 puts its stars at -0.065 and 0.065, grade 3 at
                // -0.13, 0 and 0.13.
                float x = (static_cast<float>(i) - static_cast<float>(grade - 1) * 0.5f) * 0.13f;
                // Each step away from the middle lowers a star by 0.02, so the outer ones of grade
                // 5 sit at -0.04.
                float y = -0.02f * std::fabs(static_cast<float>(i) - static_cast<float>(grade - 1) * 0.5f);  // a gentle arc
                // The outline is wider and lies behind: its front is at z = 0.007, the star's at
                // -0.01, so only a rim shows around the fill.
                b.Add(*outline, Vector3(x, y, 0.012f), Quat::Identity(), Vec3::one, edge);
                b.Add(*star, Vector3(x, y, 0), Quat::Identity(), Vec3::one, fill);
            }
            built[static_cast<size_t>(grade - 1)] = b.Build("stars");
        }
        return built;
    }();
    for (int grade = 1; grade <= 5; ++grade) {
        GameObject* icon = ArtKit::Part(world, holder->transform(), "star" + std::to_string(grade),
                                        rows[static_cast<size_t>(grade - 1)], ArtKit::Unlit());
        // All five icons exist from the start, in grade order; showing another grade means
        // switching which one is active.
        icon->SetActive(grade == 1);
    }
    return holder;
}

GameObject* TowerBadges::BuildLevelBadge(World& world, Transform* parent) {
    GameObject* badge = Facing(world, parent, "level_panel", Vector3(-0.42f, 0.75f, 0));
    badge->transform()->SetLocalScale(Vector3(0.4f));
    // Plates and digits float over everything else on the board and rarely overlap each other:
    // all plates first, then all digits (two queues just after the see-through things), so the
    // plates of the board are one draw and the digits one per number shown, where back-to-front
    // order alternated plate, digit, plate, digit.
    MaterialPtr plate = ArtKit::Transparent(Palette::Get().ui.level_default, BadgePlate());
    plate->SetRenderQueue(kPlateQueue);
    badge->AddComponent<MeshRenderer>(UnitQuad(), plate);
    MaterialPtr digits = ArtKit::Transparent(Color::White(), ArtTextures::Digits(1));
    digits->SetRenderQueue(kPlateQueue + 1);
    // Sits slightly in front of the plate and a little smaller, starting with the number 1 until
    // SetBadgeNumber changes it.
    ArtKit::Part(world, badge->transform(), "text", UnitQuad(), digits, Vector3(0, 0, -0.01f), Quat::Identity(), Vector3(0.9f));
    return badge;
}

void TowerBadges::SetBadgeNumber(GameObject* badge, int number) {
    if (!badge) return;
    Transform* text = badge->transform()->Find("text");
    // A badge without a "text" child, or one without a renderer, is left as it is.
    MeshRenderer* r = text ? text->gameObject()->GetComponent<MeshRenderer>() : nullptr;
    if (r) r->material()->SetMainTexture(ArtTextures::Digits(number));
}

GameObject* TowerBadges::BuildRangeDisc(World& world, Transform* parent) {
    Color c = ArtKit::WithAlpha(Palette::Get().highlight_tower, 0.9f);
    // The quad stands upright, so it is turned 90 degrees about x to lie flat, and raised 0.03 so
    // it doesn't share a plane with ground at the parent's origin.
    GameObject* disc = ArtKit::Part(world, parent, "attack_range", UnitQuad(), ArtKit::Transparent(c, ArtTextures::Ring()),
                                    Vector3(0, 0.03f, 0), Quat::Euler(90, 0, 0));
    disc->SetActive(false);
    return disc;
}

GameObject* TowerBadges::BuildBar(World& world, Transform* parent, Color fill, float width) {
    GameObject* bar = Facing(world, parent, "bar", Vec3::zero);
    // The back is 0.04 wider than the fill and also taller, leaving a dark border, and sits 0.002
    // behind so the strip covers it.
    ArtKit::Part(world, bar->transform(), "back", UnitQuad(), ArtKit::Unlit(Palette::Get().ui.hp_back), Vector3(0, 0, 0.002f),
                 Quat::Identity(), Vector3(width + 0.04f, 0.1f, 1));
    // The fill hangs from its left end, so scaling it in x shortens it from the right.
    GameObject* pivot = ArtKit::Node(world, bar->transform(), "fill", Vector3(-width * 0.5f, 0, 0));
    // The strip is moved right by half its width to undo the pivot's offset. With width 0.7 the
    // pivot is at -0.35 and a full strip spans -0.35 to 0.35; at a fraction of 0.25 it ends at
    // -0.175.
    ArtKit::Part(world, pivot->transform(), "strip", UnitQuad(), ArtKit::Unlit(fill), Vector3(width * 0.5f, 0, 0), Quat::Identity(),
                 Vector3(width, 0.065f, 1));
    return bar;
}

void TowerBadges::SetBarFill(GameObject* bar, float fraction) {
    if (!bar) return;
    // Fractions outside 0 to 1 are clamped, so 1.3 shows a full bar and not one running past its
    // back. A bar without a "fill" child is left unchanged.
    if (Transform* fill = bar->transform()->Find("fill")) fill->SetLocalScale(Vector3(std::clamp(fraction, 0.0f, 1.0f), 1, 1));
}

GameObject* TowerBadges::BuildWreckPanel(World& world, Transform* parent) {
    // The countdown bar itself is the game's (ProgressBar::AddTo): the panel only faces the
    // camera so the bar reads flat on the screen.
    GameObject* panel = Facing(world, parent, "delete_panel", Vector3(0, 0.95f, 0));
    panel->SetActive(false);
    return panel;
}

// Call it once per tower: every further call tilts the head again from where it is and adds
// another smoke object.
void TowerBadges::ApplyWreckLook(World& world, GameObject* towerRoot) {
    if (!towerRoot) return;
    Transform* model = towerRoot->transform()->Find("model");
    if (!model) return;
    for (MeshRenderer* r : model->gameObject()->GetComponentsInChildren<MeshRenderer>(true)) {
        r->material()->SetColor(Color(0.55f, 0.52f, 0.5f, 1));
        // Black emission stops glowing parts from shining through the grey.
        r->material()->SetColor("_EmissionColor", Color::Black());
    }
    // Multiplying on the right tilts the head in its own frame, so it keeps the direction it was
    // aiming in and only sags from there.
    if (Transform* head = model->Find("head")) head->SetLocalRotation(head->localRotation() * Quat::Euler(22, 15, 12));
    // Hangs from the tower's root, not the model, and is turned so that its +z points up.
    GameObject* smoke = ArtKit::Node(world, towerRoot->transform(), "wreck_smoke", Vector3(0, 0.4f, 0), Quat::Euler(-90, 0, 0));
    auto* ps = smoke->AddComponent<ParticleSystem>();
    // At 3 puffs a second, each living 1.6 to 2.2 seconds, about 5 to 7 are in the air at once.
    ps->rate_over_time = 3;
    ps->start_lifetime = {1.6f, 2.2f};
    ps->start_speed = {0.25f, 0.4f};
    ps->start_size = {0.18f, 0.28f};
    ps->size_over_lifetime_end = 2.2f;
    ps->shape = ParticleShape::Cone;
    ps->shape_angle = 12;
    // Ends at alpha 0, so a puff fades away and doesn't pop out when its life ends.
    ps->color_over_lifetime = {Color(0.45f, 0.43f, 0.42f, 0.55f), Color(0.7f, 0.7f, 0.7f, 0)};
    ps->material = ArtKit::Particles(ArtTextures::Puff());
}

GameObject* TowerBadges::BuildCoreBadge(World& world, Transform* parent, int core) {
    // Callers must be ready for null, which is what any value but 1, 2 or 3 returns.
    if (core < 1 || core > 3) return nullptr;
    const Palette::Ui& ui = Palette::Get().ui;
    static MeshPtr ball = Mesh::Sphere(0.5f, 10, 7);
    static MeshPtr cone = Mesh::Cone(0.5f, 1, 8);
    static MeshPtr torus = Mesh::Torus(0.5f, 0.1f, 16, 6);
    // All parts of a badge go into one mesh with their colours stored per piece, so it needs a
    // single renderer and turns as one.
    MeshBuilder b;
    Color tint;
    const char* name = "";
    if (core == 1) {  // Ruin: a spiked red ball
        name = "core_ruin";
        tint = ui.core_ruin;
        b.Add(*ball, Vec3::zero, Quat::Identity(), Vector3(0.12f), tint);
        for (int k = 0; k < 6; ++k) {
            // The first four spikes go round the horizontal plane in quarter turns (1.5708 is
            // about half of pi); k = 4 points up and k = 5 down.
            Vector3 d = k < 4 ? Vector3(std::cos(k * 1.5708f), 0, std::sin(k * 1.5708f)) : Vector3(0, k == 4 ? 1.0f : -1.0f, 0);
            b.Add(*cone, d * 0.08f, Quat::FromToRotation(Vec3::up, d), Vector3(0.05f, 0.07f, 0.05f), ArtKit::Shade(tint, 0.8f));
        }
    } else if (core == 2) {  // RangeUp: two rings and an arrow up
        name = "core_range";
        tint = ui.core_range;
        // The same torus at two widths makes concentric rings, the inner one in a lighter shade.
        b.Add(*torus, Vector3(0, -0.03f, 0), Quat::Identity(), Vector3(0.2f, 0.25f, 0.2f), tint);
        b.Add(*torus, Vector3(0, -0.03f, 0), Quat::Identity(), Vector3(0.12f, 0.2f, 0.12f), ArtKit::Shade(tint, 1.3f));
        b.Add(*cone, Vector3(0, 0.08f, 0), Quat::Identity(), Vector3(0.08f, 0.09f, 0.08f), Color::White());
        b.Add(*Mesh::Cylinder(0.5f, 1, 8), Vector3(0, 0.0f, 0), Quat::Identity(), Vector3(0.035f, 0.1f, 0.035f), Color::White());
    } else {  // Flame: a teardrop of fire
        name = "core_flame";
        tint = ui.core_flame;
        b.Add(*ball, Vector3(0, -0.02f, 0), Quat::Identity(), Vector3(0.12f), tint);
        // The cone is 0.118 wide against the ball's 0.12, so its base blends into the ball without
        // a ledge.
        b.Add(*cone, Vector3(0, 0.07f, 0), Quat::Identity(), Vector3(0.118f, 0.12f, 0.118f), tint);
        // This small pale ball is pushed towards -z until its front, at about -0.065, just breaks
        // through the larger ball's surface at about -0.06.
        b.Add(*ball, Vector3(0, -0.01f, -0.03f), Quat::Identity(), Vector3(0.07f), Color::Hex(0xffe07a));
    }
    // Made with Part and not Facing, because the Spinner turns it: at 70 degrees a second, a full
    // turn takes about 5 seconds.
    GameObject* badge = ArtKit::Part(world, parent, name, b.Build(name), ArtKit::Glow(ArtKit::Shade(tint, 0.35f)), Vector3(-0.34f, 0.85f, 0));
    auto* spin = badge->AddComponent<Spinner>();
    spin->degrees_per_second = 70;
    spin->bob_height = 0.025f;
    return badge;
}

}  // namespace td
