// Where things stand in the built-in test scene ("--scene test"), shared by the scene and
// the tests that look at its picture.
#pragma once

#include "engine/Math.h"

namespace td::test_scene {

inline constexpr Vector3 kCameraPosition{0, 10, -10};
inline constexpr Vector3 kCameraTarget{0, 0, 1};
inline constexpr float kFieldOfView = 40.0f;
inline constexpr Color kSky{0.55f, 0.72f, 0.90f, 1};
inline constexpr Color kFloorColor{0.36f, 0.62f, 0.30f, 1};
inline constexpr float kFloorSize = 14.0f;

enum class Shape { Cube, Sphere, Cylinder, Cone, Capsule };

struct Prop {
    const char* name;
    Shape shape;
    Vector3 position;  // centre of the shape
    float size;        // roughly its width
    Color color;
};

inline constexpr Prop kProps[] = {
    {"Red cube", Shape::Cube, {-3.0f, 0.6f, 0.5f}, 1.2f, {0.85f, 0.18f, 0.16f, 1}},
    {"Blue sphere", Shape::Sphere, {3.0f, 0.7f, 0.5f}, 1.4f, {0.20f, 0.38f, 0.92f, 1}},
    {"Yellow cylinder", Shape::Cylinder, {-2.0f, 0.6f, 4.0f}, 1.2f, {0.95f, 0.80f, 0.15f, 1}},
    {"Purple cone", Shape::Cone, {2.0f, 0.7f, 4.0f}, 1.2f, {0.62f, 0.28f, 0.80f, 1}},
    {"White capsule", Shape::Capsule, {0.0f, 0.8f, 5.5f}, 0.8f, {0.92f, 0.92f, 0.90f, 1}},
};

// A glowing crystal for the bloom pass to catch.
inline constexpr Vector3 kCrystalPosition{5.5f, 0.9f, -1.5f};
inline constexpr Color kCrystalGlow{0.2f, 0.6f, 0.8f, 1};

// The particle burst: starts with the scene, flies up and out of a hemisphere.
inline constexpr Vector3 kBurstPosition{0, 0.3f, 1.0f};
inline constexpr Color kBurstColor{1.0f, 0.85f, 0.2f, 1};
inline constexpr int kBurstCount = 80;

// The dialog, in canvas pixels (1136 x 640 reference) from the bottom-left corner.
inline constexpr Rect kDialogRect{708, 440, 408, 180};
inline constexpr Color kDialogColor{0.13f, 0.17f, 0.30f, 1};
inline constexpr Rect kEnglishRect{728, 535, 368, 60};
inline constexpr Rect kChineseRect{728, 465, 368, 60};
inline constexpr Color kTextColor{1, 1, 1, 1};
inline constexpr const char* kEnglishText = "Wave 3 is coming!";
inline constexpr const char* kChineseText = "第三波怪物来了！";

// The "nextround" preview: a camera drawing a model on that layer into a picture shown at
// kPreviewRect (canvas pixels).
inline constexpr Vector3 kPreviewModelPosition{100, 0, 100};
inline constexpr Rect kPreviewRect{20, 460, 160, 160};
inline constexpr Color kPreviewBackground{0.25f, 0.20f, 0.30f, 1};

}  // namespace td::test_scene
