// Math types and the world's conventions.
//
// Left-handed world: X right, Y up, Z forward. A positive turn about Y takes +Z toward +X
// (clockwise seen from above). Angles in the API are degrees. Euler angles apply Z, then X,
// then Y. Screen points are pixels from the bottom-left corner, y up.
//
//   Quaternion q = Quat::LookRotation(target - from);   // +Z of q points at target
//   Vector3 e = Quat::ToEuler(Quat::Euler(10, 20, 30));  // (10, 20, 30)
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <cstdint>

namespace td {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static Color Hex(uint32_t rgb, float a = 1.0f);
    static Color Lerp(const Color& a, const Color& b, float t);
};

// Axis-aligned rectangle: x, y is the minimum corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const Rect&) const = default;
};

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1};
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

// A plane through `point` with unit `normal`; Raycast gives the distance along the ray.
struct Plane {
    Vector3 normal{0, 1, 0};
    float distance = 0;  // signed distance of the origin from the plane along -normal
    Plane() = default;
    Plane(Vector3 n, Vector3 point);
    bool Raycast(const Ray& ray, float& enter) const;
};

namespace Mathf {
constexpr float PI = 3.14159265358979f;
constexpr float Deg2Rad = PI / 180.0f;
constexpr float Rad2Deg = 180.0f / PI;
constexpr float Epsilon = 1e-6f;
inline float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
inline float InverseLerp(float a, float b, float v) { return a == b ? 0.0f : Clamp01((v - a) / (b - a)); }
float MoveTowards(float current, float target, float maxDelta);
// Shortest signed difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
float PingPong(float t, float length);
inline bool Approximately(float a, float b) { return std::fabs(a - b) < 1e-5f * std::fmax(1.0f, std::fmax(std::fabs(a), std::fabs(b))); }
}  // namespace Mathf

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline float Magnitude(Vector3 v) { return glm::length(v); }
inline float SqrMagnitude(Vector3 v) { return glm::dot(v, v); }
inline float Distance(Vector3 a, Vector3 b) { return glm::length(a - b); }
inline float Dot(Vector3 a, Vector3 b) { return glm::dot(a, b); }
// Left-handed cross product: Cross(right, up) = forward.
inline Vector3 Cross(Vector3 a, Vector3 b) { return glm::cross(a, b); }
// Unit vector, or zero for a vector too short to have a direction.
Vector3 Normalize(Vector3 v);
Vector3 Lerp(Vector3 a, Vector3 b, float t);
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance);
// Angle in degrees between two directions; 0 when either is zero.
float Angle(Vector3 a, Vector3 b);
// Angle from a to b about `axis`, signed by the side of axis.
float SignedAngle(Vector3 a, Vector3 b, Vector3 axis);
// Interpolates direction along the arc and length linearly.
Vector3 Slerp(Vector3 a, Vector3 b, float t);
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal);
Vector3 ClampMagnitude(Vector3 v, float maxLength);
}  // namespace Vec3

namespace Quat {
inline Quaternion Identity() { return Quaternion(1, 0, 0, 0); }
// Rotation by `degrees` about `axis`, positive turns clockwise when looking along the axis.
Quaternion AngleAxis(float degrees, Vector3 axis);
// Rotation about Z, then X, then Y, in degrees.
Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
// Euler angles (degrees, each in [0, 360)) that Euler() turns back into q.
Vector3 ToEuler(const Quaternion& q);
// Rotation whose +Z points along forward and whose +Y is as close to up as possible.
// A zero forward gives the identity.
Quaternion LookRotation(Vector3 forward, Vector3 up = Vec3::up);
Quaternion FromToRotation(Vector3 from, Vector3 to);
Quaternion Inverse(const Quaternion& q);
// Linear interpolation the shorter way round, t clamped to [0, 1], normalised.
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// 2 * acos(min(|dot|, 1)) in degrees.
float Angle(const Quaternion& a, const Quaternion& b);
inline Vector3 Rotate(const Quaternion& q, Vector3 v) { return q * v; }
}  // namespace Quat

// Translation-rotation-scale matrix.
Matrix4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale);

}  // namespace td
