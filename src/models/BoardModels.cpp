/*
 * Builds the board's surroundings from coloured primitives: the border with its meadow, frame,
 * paths, hedges and trees, the side doors, and the house at the end cell. The helpers append
 * shapes to a builder or clump, and the public methods turn the result into a few parts, mostly
 * with the shared lit material. Positions are in the board parent's space, one cell to a unit with
 * y up. Frame openings, paths, hedge gaps and doors repeat the same coordinates, so moving an
 * entrance means changing all of them.
 */
#include "models/BoardModels.h"

#include "engine/Animator.h"
#include "engine/MeshRenderer.h"
#include "models/ArtKit.h"
#include "core/ArtNoise.h"
#include "models/ArtTextures.h"
#include "models/FarLookBuilder.h"
#include "presentation/DoorPose.h"
#include "data/Palette.h"
#include "models/Shapes.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace td {

namespace {

// Frame, arch and doors share the wood colours, and hedge, trees and bushes the leaf colours, so a
// change here keeps them matching.
const Color kWood = Color::Hex(0xc8925a);
const Color kWoodDark = Color::Hex(0x8a5a3a);
const Color kLeaf = Color::Hex(0x5fa046);
const Color kLeafDark = Color::Hex(0x3f7f3a);
const Color kBark = Color::Hex(0x7a5238);

const Mesh& Disc() {
    static MeshPtr m = Shapes::Disc(0.5f, 10);
    return *m;
}

// The hedge's bushes stand in a long overlapping row, each a dozen pixels wide: a coarser ball
// than the shared one looks the same there at under half the triangles.
const Mesh& Bush() {
    static MeshPtr m = Mesh::Sphere(0.5f, 8, 5);
    return *m;
}

// Taking off a half puts the offsets on both sides of zero. Callers vary j or the seed to get
// separate offsets for one object.
float Jitter(int i, int j, uint32_t seed) { return ArtNoise::Hash(i, j, seed) - 0.5f; }


// The field's wooden frame along one edge from `a` to `b`, leaving out the entrance gap.
void Plank(MeshBuilder& b, Vector3 a, Vector3 c, float gapFrom, float gapTo, bool alongX) {
    auto piece = [&](float from, float to) {
        // Drops empty or reversed spans, such as the rest of an edge whose gap reaches its end.
        if (to - from < 0.01f) return;
        Vector3 p = alongX ? Vector3((from + to) * 0.5f, 0.05f, a.z) : Vector3(a.x, 0.05f, (from + to) * 0.5f);
        Vector3 s = alongX ? Vector3(to - from, 0.1f, 0.12f) : Vector3(0.12f, 0.1f, to - from);
        b.Add(ArtKit::Cube(), p, Quat::Identity(), s, kWood);
        // The rail's top is at 0.1 and the lighter cap spans 0.099 to 0.111, so the two overlap
        // slightly and no slit shows. The cap is also 0.02 wider than the rail.
        Vector3 top = p + Vector3(0, 0.055f, 0);
        b.Add(ArtKit::Cube(), top, Quat::Identity(), alongX ? Vector3(s.x, 0.012f, 0.14f) : Vector3(0.14f, 0.012f, s.z), Color::Hex(0xe0ad74));
    };
    // `a` has to be the lower end, since the rails and the post loop run upward from it.
    float lo = alongX ? a.x : a.z, hi = alongX ? c.x : c.z;
    // An empty range such as 0, 0 means an edge without an opening.
    if (gapFrom < gapTo) {
        piece(lo, gapFrom);
        piece(gapTo, hi);
    } else {
        piece(lo, hi);
    }
    // Posts every three cells and at the gap, a little taller than the rails.
    for (float t = lo; t <= hi + 0.01f; t += 3.0f) {
        // Posts in the gap or at its ends are left out, as the loop below sets its own there. On
        // the left edge posts fall at 1.5, 4.5 and 7.5; the gap runs from 6.5 to 7.5, so the one
        // at 7.5 is skipped here and not drawn twice.
        if (gapFrom < gapTo && t > gapFrom - 0.05f && t < gapTo + 0.05f) continue;
        Vector3 p = alongX ? Vector3(t, 0.08f, a.z) : Vector3(a.x, 0.08f, t);
        b.Add(ArtKit::Cube(), p, Quat::Identity(), Vector3(0.18f, 0.16f, 0.18f), kWoodDark);
    }
    if (gapFrom < gapTo)
        for (float t : {gapFrom, gapTo}) {
            Vector3 p = alongX ? Vector3(t, 0.09f, a.z) : Vector3(a.x, 0.09f, t);
            b.Add(ArtKit::Cube(), p, Quat::Identity(), Vector3(0.18f, 0.18f, 0.18f), kWoodDark);
        }
}

// A row of round bushes from `a` to `c`, skipping the span [gapFrom, gapTo] along it.
void Hedge(Shapes::Clump& b, Vector3 a, Vector3 c, float gapFrom, float gapTo, uint32_t seed) {
    Vector3 d = c - a;
    float len = Vec3::Magnitude(d);
    // One bush about every 0.36, both ends included: a row of 18.7 gives n = 51 and 52 bushes. The
    // row must be at least 0.36 long, because n is a divisor below.
    int n = static_cast<int>(len / 0.36f);
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(n);
        float along = t * len;
        // The gap is measured from `a`, not in board coordinates. The comparisons are strict, so a
        // gap of 0, 0 skips nothing.
        if (along > gapFrom && along < gapTo) continue;
        float size = 0.5f + 0.14f * Jitter(i, 1, seed);
        // A bush is 0.8 of its size high but centred at only 0.38, so its underside dips into the
        // ground and no light shows beneath it.
        Vector3 p = a + d * t + Vector3(0.05f * Jitter(i, 2, seed), size * 0.38f, 0.05f * Jitter(i, 3, seed));
        Color leaf = Color::Lerp(kLeafDark, kLeaf, 0.5f + Jitter(i, 4, seed));
        b.Ball(Bush(), TRS(p, Quat::Euler(0, 40.0f * Jitter(i, 5, seed), 0), Vector3(size, size * 0.8f, size)), leaf);
    }
}

void Tree(Shapes::Clump& b, Vector3 at, float size, int kind, int id) {
    // The trunk is 0.6 high before scaling, and the lowest ball of a round crown reaches down to
    // 0.375, so the crown hides the trunk's end.
    b.Part(ArtKit::Cylinder(), TRS(at + Vector3(0, 0.3f * size, 0), Quat::Identity(), Vector3(0.14f, 0.6f, 0.14f) * size), kBark);
    if (kind == 0) {
        // Round crown: three overlapping balls.
        for (int k = 0; k < 3; ++k) {
            Vector3 o(0.22f * Jitter(id, k, 7), 0.75f + 0.18f * static_cast<float>(k % 2), 0.22f * Jitter(id, k, 9));
            Color leaf = Color::Lerp(kLeafDark, kLeaf, 0.4f + 0.3f * static_cast<float>(k));
            b.Ball(ArtKit::Ball(), TRS(at + o * size, Quat::Identity(), Vector3(0.75f - 0.1f * static_cast<float>(k)) * size), leaf);
        }
    } else {
        // Pine: stacked cones.
        for (int k = 0; k < 3; ++k) {
            float s = (0.8f - 0.2f * static_cast<float>(k)) * size;
            // Each cone is 0.55 high but only 0.32 above the one before, so they overlap by 0.23
            // while narrowing by 0.2.
            b.Part(ArtKit::Cone(), TRS(at + Vector3(0, (0.7f + 0.32f * static_cast<float>(k)) * size, 0), Quat::Identity(), Vector3(s, 0.55f * size, s)),
                   Color::Lerp(kLeafDark, Color::Hex(0x4f9a5a), 0.3f * static_cast<float>(k)));
        }
    }
}

void Path(MeshBuilder& b, Vector3 from, Vector3 to, int id) {
    const Color earth = Palette::Get().floor.path;
    Vector3 d = to - from;
    float len = Vec3::Magnitude(d);
    // Turns +z to the direction of the path, so the plane's length and the stones' sideways offset
    // both follow it.
    Quaternion q = Quat::LookRotation(d);
    // The flat layers need different heights or they would flicker through each other: meadow at
    // -0.02, path at 0.004, stones at 0.008.
    b.Add(*Mesh::Plane(0.8f, len), (from + to) * 0.5f + Vector3(0, 0.004f, 0), q, Vec3::one, earth);
    // Stepping stones along it.
    int n = static_cast<int>(len / 0.55f);
    for (int i = 0; i < n; ++i) {
        // The half step centres each stone in an equal share: a path of 3.05 gets 5 stones, at
        // 0.1, 0.3 and so on to 0.9. A path shorter than 0.55 gets none, and the division is not
        // reached.
        float t = (static_cast<float>(i) + 0.5f) / static_cast<float>(n);
        Vector3 p = from + d * t + q * Vector3(0.15f * Jitter(i, id, 13), 0.008f, 0);
        float s = 0.26f + 0.08f * Jitter(i, id, 17);
        b.Add(Disc(), p, Quat::Euler(0, 60.0f * Jitter(i, id, 19), 0), Vector3(s, 1, s * 0.8f), Palette::Get().floor.stone);
    }
}

void Arch(MeshBuilder& b, Vector3 at) {
    // The posts stand apart along x, so the arch suits a way that runs along z, as the main
    // entrance does.
    for (float side : {-0.55f, 0.55f}) {
        b.Add(ArtKit::Cube(), at + Vector3(side, 0.45f, 0), Quat::Identity(), Vector3(0.14f, 0.9f, 0.14f), kWoodDark);
        b.Add(ArtKit::Ball(), at + Vector3(side, 0.93f, 0), Quat::Identity(), Vector3(0.16f), Color::Hex(0xe8503f));
    }
    b.Add(ArtKit::Cube(), at + Vector3(0, 0.84f, 0), Quat::Identity(), Vector3(1.3f, 0.1f, 0.18f), kWood);
    b.Add(ArtKit::Cube(), at + Vector3(0, 0.72f, 0), Quat::Identity(), Vector3(1.1f, 0.05f, 0.1f), kWood);
    // A sign board over the way in.
    b.Add(ArtKit::Cube(), at + Vector3(0, 1.03f, -0.02f), Quat::Identity(), Vector3(0.62f, 0.24f, 0.05f), Color::Hex(0xf2d16b));
    // The board's front face lies at z = -0.045 and the stripe starts there, standing out by 0.01.
    b.Add(ArtKit::Cube(), at + Vector3(0, 1.03f, -0.05f), Quat::Identity(), Vector3(0.5f, 0.06f, 0.01f), Color::Hex(0xe8503f));
}

}  // namespace

GameObject* BoardModels::BuildBorder(World& world, Transform* boardParent) {
    GameObject* root = ArtKit::Node(world, boardParent, "border");
    const Palette& pal = Palette::Get();

    // The meadow the board sits in, a touch below the floor tiles.
    auto meadow = std::make_shared<Material>("Standard");
    meadow->name = "art/meadow";
    meadow->SetMainTexture(ArtTextures::Meadow());
    // Centred on the field in x but 5 units beyond its centre in z, so more grass lies on the far
    // side, where most of the trees stand.
    ArtKit::Part(world, root->transform(), "ground", Mesh::Plane(64, 60), meadow, Vector3(9, -0.02f, 14));

    MeshBuilder frame;
    // The frame runs from 1.5 to 16.5 both ways. Its one-cell openings are centred on x = 5 at the
    // far edge, z = 7 on the left and z = 11 on the right; paths, hedge gaps and the corridor
    // tests below use the same centres.
    Plank(frame, {1.5f, 0, 1.5f}, {16.5f, 0, 1.5f}, 0, 0, true);
    Plank(frame, {1.5f, 0, 16.5f}, {16.5f, 0, 16.5f}, 4.5f, 5.5f, true);
    Plank(frame, {1.5f, 0, 1.5f}, {1.5f, 0, 16.5f}, 6.5f, 7.5f, false);
    Plank(frame, {16.5f, 0, 1.5f}, {16.5f, 0, 16.5f}, 10.5f, 11.5f, false);
    ArtKit::Part(world, root->transform(), "frame", frame.Build("frame"), ArtKit::Lit());

    MeshBuilder paths;
    // Each path starts just outside the frame and runs on through the hedge line at -0.35 or
    // 18.35.
    Path(paths, {5, 0, 16.55f}, {5, 0, 19.6f}, 1);
    Path(paths, {1.45f, 0, 7}, {-1.4f, 0, 7}, 2);
    Path(paths, {16.55f, 0, 11}, {19.4f, 0, 11}, 3);
    ArtKit::Part(world, root->transform(), "paths", paths.Build("paths"), ArtKit::Lit());

    Shapes::Clump bushes;
    // The side rows start and end 0.36 in from the corners, because the near and far rows already
    // put bushes there.
    const float lo = -0.35f, hi = 18.35f, side = lo + 0.36f;
    // Turns a board coordinate into the distance along the row that Hedge expects. For centre 5
    // and a row starting at -0.35 that is 5.35, so the gap runs from 4.73 to 5.97.
    auto gap = [](float centre, float start) { return std::pair<float, float>(centre - start - 0.62f, centre - start + 0.62f); };
    auto [mainFrom, mainTo] = gap(5, lo);
    auto [door1From, door1To] = gap(7, side);
    auto [door2From, door2To] = gap(11, side);
    Hedge(bushes, {lo, 0, lo}, {hi, 0, lo}, 0, 0, 1);  // near side
    Hedge(bushes, {lo, 0, hi}, {hi, 0, hi}, mainFrom, mainTo, 2);
    Hedge(bushes, {lo, 0, side}, {lo, 0, hi - 0.36f}, door1From, door1To, 3);
    Hedge(bushes, {hi, 0, side}, {hi, 0, hi - 0.36f}, door2From, door2To, 4);
    MeshBuilder hedges;
    bushes.Into(hedges);
    ArtKit::Part(world, root->transform(), "hedges", hedges.Build("hedges"), ArtKit::Lit());

    MeshBuilder trees;
    const Vector3 spots[] = {{-2.2f, 0, 19.8f}, {1.2f, 0, 20.6f}, {3.0f, 0, 19.9f}, {7.4f, 0, 20.2f}, {10.3f, 0, 19.7f},
                             {13.6f, 0, 20.5f}, {16.8f, 0, 19.8f}, {20.0f, 0, 20.4f}, {-2.4f, 0, 15.5f}, {-2.0f, 0, 11.2f},
                             {-2.6f, 0, 3.0f},  {20.3f, 0, 15.0f}, {20.6f, 0, 6.5f},  {20.1f, 0, 2.2f}};
    int id = 0;
    Shapes::Clump crowns;
    for (Vector3 s : spots) {
        // One tree in three is a pine, starting with the second.
        Tree(crowns, s, 1.0f + 0.35f * Jitter(id, 0, 21), id % 3 == 1 ? 1 : 0, id);
        ++id;
    }
    crowns.Into(trees);
    // Stands on the far hedge line. Its posts, 0.55 to each side, fit the gap of 0.62 to each
    // side.
    Arch(trees, {5, 0, 18.35f});
    // A few stones and flowers in the grass between hedge and field.
    for (int i = 0; i < 26; ++i) {
        float u = ArtNoise::Hash(i, 0, 31), v = ArtNoise::Hash(i, 1, 31);
        Vector3 p;
        // Takes the four strips between hedge and frame in turn: left, right, near, far. u places
        // the item across the strip, v along it.
        switch (i % 4) {
            case 0: p = {0.05f + 1.2f * u, 0, 0.3f + 17.4f * v}; break;
            case 1: p = {16.9f + 1.2f * u, 0, 0.3f + 17.4f * v}; break;
            case 2: p = {0.3f + 17.4f * v, 0, 0.1f + 1.1f * u}; break;
            default: p = {0.3f + 17.4f * v, 0, 16.9f + 1.1f * u}; break;
        }
        // Keep the entrance corridors clear.
        if (std::fabs(p.z - 7) < 0.7f && p.x < 2) continue;
        // A skipped item is not placed elsewhere, so fewer than 26 may appear.
        if (std::fabs(p.z - 11) < 0.7f && p.x > 16) continue;
        if (std::fabs(p.x - 5) < 0.7f && p.z > 16) continue;
        if (i % 3 == 0)
            trees.Add(*Shapes::Rock(0.16f, static_cast<unsigned>(i)), p + Vector3(0, 0.04f, 0), Quat::Identity(), Vec3::one, pal.floor.stone);
        else
            trees.Add(Bush(), p + Vector3(0, 0.06f, 0), Quat::Identity(), Vector3(0.3f, 0.2f, 0.3f), Color::Lerp(kLeafDark, kLeaf, u));
    }
    // Trees, arch, stones and small bushes went into one builder, so they form a single mesh.
    ArtKit::Part(world, root->transform(), "trees", trees.Build("trees"), ArtKit::Lit());
    return root;
}

AnimatorControllerPtr BoardModels::DoorController() {
    static AnimatorControllerPtr c = [] {
        auto ctl = std::make_shared<AnimatorController>();
        // Clip, state and mapped names are plain strings and have to agree. No leaf movement is
        // described here; BuildDoor hands the leaves to DoorPose.
        ctl->AddClip("Closed", 0.5f, false);
        ctl->AddClip("Open", 0.5f, false);
        ctl->AddState("Closed");
        ctl->AddState("Open");
        ctl->AddParameter({.name = "open", .type = AnimatorParameterType::Bool});
        ctl->MapBool("open", true, "Open");
        ctl->MapBool("open", false, "Closed");
        return ctl;
    }();
    return c;
}

GameObject* BoardModels::BuildDoor(World& world, Transform* boardParent, const std::string& name, Vector2 cell, int inward) {
    // Built facing +x (the board's inside); the right-hand door is the same turned round.
    float edge = inward > 0 ? -0.35f : 18.35f;
    // Only cell.y is used, as z; x comes from the hedge line. The half turn for the right-hand
    // door keeps its local +x pointing into the board.
    GameObject* door = ArtKit::Node(world, boardParent, name, Vector3(edge, 0, cell.y), Quat::Euler(0, inward > 0 ? 0.0f : 180.0f, 0));
    FarLookBuilder frame;
    // The posts are 0.16 thick, so their inner faces lie at 0.48 on either side, exactly where the
    // leaves are hinged.
    for (float z : {-0.56f, 0.56f}) {
        frame.Add(ArtKit::Cube(), Vector3(0, 0.4f, z), Quat::Identity(), Vector3(0.16f, 0.8f, 0.16f), kWoodDark);
        frame.Add(FarLookBuilder::Unit::Ball, Vector3(0, 0.84f, z), Quat::Identity(), Vector3(0.17f), Color::Hex(0xf2d16b));
    }
    ArtKit::Part(world, door->transform(), "frame", frame.Build("door_frame"), ArtKit::Lit());

    // One leaf: planks with a Z brace, 0.5 wide, hinged at its origin and reaching along +z.
    MeshBuilder leaf;
    // Planks 0.15 wide at a spacing of 0.16 leave thin slits and cover 0.005 to 0.475, so two
    // closed leaves almost meet in the middle without overlapping.
    for (int i = 0; i < 3; ++i) {
        Color wood = Color::Lerp(kWood, Color::Hex(0xd9a46a), 0.5f * static_cast<float>(i % 2));
        leaf.Add(ArtKit::Cube(), Vector3(0, 0.33f, 0.08f + 0.16f * static_cast<float>(i)), Quat::Identity(), Vector3(0.06f, 0.58f, 0.15f), wood);
    }
    leaf.Add(ArtKit::Cube(), Vector3(-0.03f, 0.52f, 0.24f), Quat::Identity(), Vector3(0.03f, 0.07f, 0.48f), kWoodDark);
    leaf.Add(ArtKit::Cube(), Vector3(-0.03f, 0.16f, 0.24f), Quat::Identity(), Vector3(0.03f, 0.07f, 0.48f), kWoodDark);
    // Tilted by 38 degrees, the brace covers about 0.32 in height and 0.41 in width, which fits
    // between the rails at 0.16 and 0.52.
    leaf.Add(ArtKit::Cube(), Vector3(-0.03f, 0.34f, 0.24f), Quat::Euler(-38, 0, 0), Vector3(0.03f, 0.06f, 0.52f), kWoodDark);
    MeshPtr leafMesh = leaf.Build("door_leaf");

    // The leaf hinged at +z reaches toward -z (turned round), so both open inward.
    GameObject* rightHinge = ArtKit::Node(world, door->transform(), "leaf_r", Vector3(0, 0, -0.48f));
    ArtKit::Part(world, rightHinge->transform(), "planks", leafMesh, ArtKit::Lit());
    GameObject* leftHinge = ArtKit::Node(world, door->transform(), "leaf_l", Vector3(0, 0, 0.48f));
    // The half turn is on the planks, not on the hinge, so both hinges start unrotated and turning
    // one does not undo it.
    ArtKit::Part(world, leftHinge->transform(), "planks", leafMesh, ArtKit::Lit(), Vec3::zero, Quat::Euler(0, 180, 0));

    door->AddComponent<Animator>(DoorController());
    auto* pose = door->AddComponent<DoorPose>();
    pose->left_leaf = leftHinge;
    pose->right_leaf = rightHinge;
    // Called last, when both leaves are assigned.
    pose->Apply();
    return door;
}

GameObject* BoardModels::BuildEndMarker(World& world, Transform* boardParent, Vector2 cell) {
    // The sizes below are before this scale: the step, 0.78 wide, comes out at 0.975 and stays
    // within one cell.
    GameObject* root = ArtKit::Node(world, boardParent, "end_marker", Vector3(cell.x, 0, cell.y), Quat::Identity(), Vector3(1.25f));
    FarLookBuilder b;
    const Color wall = Color::Hex(0xfff1d6), roof = Color::Hex(0xe8573f), roofDark = Color::Hex(0xb8403a);
    // Walls on a stone step, door toward the camera (-z).
    b.Add(ArtKit::Cube(), Vector3(0, 0.03f, 0), Quat::Identity(), Vector3(0.78f, 0.06f, 0.62f), Color::Hex(0xb9b2a4));
    // The front face lies at z = 0.02 - 0.23 = -0.21. Door, windows and heart are centred slightly
    // in front of it, so they stand out instead of being buried in the wall.
    b.Add(ArtKit::Cube(), Vector3(0, 0.27f, 0.02f), Quat::Identity(), Vector3(0.62f, 0.44f, 0.46f), wall);
    // Roof: a triangular prism along x, apex up, a ridge cap and a chimney.
    MeshPtr prism = Shapes::Facet(*Mesh::Cylinder(0.5f, 1, 3));
    // The quarter turn lays the prism's axis along x. The scale applies before it, so 0.76 is the
    // length of the ridge, 0.4 acts on the height and 0.68 on the depth, and the roof overhangs
    // the walls.
    b.Add(*prism, Vector3(0, 0.59f, 0.02f), Quat::Euler(0, 0, -90), Vector3(0.4f, 0.76f, 0.68f), roof);
    // Turned by 45 degrees, the square bar has an edge on top and slopes down both sides like the
    // roof.
    b.Add(ArtKit::Cube(), Vector3(0, 0.79f, 0.02f), Quat::Euler(45, 0, 0), Vector3(0.78f, 0.035f, 0.035f), roofDark);
    b.Add(ArtKit::Cube(), Vector3(0.18f, 0.74f, 0.1f), Quat::Identity(), Vector3(0.08f, 0.2f, 0.08f), Color::Hex(0xa87a5a));
    // Door with a round top, a step, and two lit windows.
    b.Add(ArtKit::Cube(), Vector3(0, 0.19f, -0.215f), Quat::Identity(), Vector3(0.16f, 0.26f, 0.02f), Color::Hex(0x8a5a3a));
    // Laid on its side and centred at 0.32, the top of the door panel, with the panel's width as
    // diameter: the upper half shows as the round top.
    b.Add(FarLookBuilder::Unit::Cylinder, Vector3(0, 0.32f, -0.215f), Quat::Euler(90, 0, 0), Vector3(0.16f, 0.02f, 0.16f), Color::Hex(0x8a5a3a));
    b.Add(FarLookBuilder::Unit::Ball, Vector3(0.05f, 0.19f, -0.23f), Quat::Identity(), Vector3(0.025f), Color::Hex(0xf2d16b));
    for (float x : {-0.2f, 0.2f}) {
        b.Add(ArtKit::Cube(), Vector3(x, 0.3f, -0.215f), Quat::Identity(), Vector3(0.12f, 0.12f, 0.02f), Color::Hex(0x8a5a3a));
        // The pane sits 0.007 in front of the dark square and is 0.03 smaller, leaving a frame
        // 0.015 wide all round.
        b.Add(ArtKit::Cube(), Vector3(x, 0.3f, -0.222f), Quat::Identity(), Vector3(0.09f, 0.09f, 0.02f), Color::Hex(0xffe08a));
        // Flower box under each window.
        b.Add(ArtKit::Cube(), Vector3(x, 0.21f, -0.25f), Quat::Identity(), Vector3(0.14f, 0.04f, 0.05f), Color::Hex(0xa8643a));
        b.Add(FarLookBuilder::Unit::Ball, Vector3(x - 0.03f, 0.24f, -0.25f), Quat::Identity(), Vector3(0.04f), Color::Hex(0xff7fb0));
        b.Add(FarLookBuilder::Unit::Ball, Vector3(x + 0.03f, 0.24f, -0.25f), Quat::Identity(), Vector3(0.04f), Color::Hex(0xffe25c));
    }
    // A heart on the gable: this is what the monsters must not reach.
    b.Add(FarLookBuilder::Unit::Ball, Vector3(-0.025f, 0.6f, -0.225f), Quat::Identity(), Vector3(0.06f, 0.06f, 0.02f), Color::Hex(0xff4a6a));
    b.Add(FarLookBuilder::Unit::Ball, Vector3(0.025f, 0.6f, -0.225f), Quat::Identity(), Vector3(0.06f, 0.06f, 0.02f), Color::Hex(0xff4a6a));
    // The cone is turned point down to form the tip under the two flattened balls.
    b.Add(FarLookBuilder::Unit::Cone, Vector3(0, 0.565f, -0.225f), Quat::Euler(0, 0, 180), Vector3(0.085f, 0.06f, 0.02f), Color::Hex(0xff4a6a));
    ArtKit::Part(world, root->transform(), "house", b.Build("end_house"), ArtKit::Lit());
    return root;
}

}  // namespace td
