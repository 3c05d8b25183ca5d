/*
 * Colour, plane, scalar, vector and quaternion helpers on top of glm. Angles go in and out in
 * degrees and become radians only around the trigonometry. The lerps and slerps clamp t to 0..1.
 * Directions too short to normalise become the zero vector, which the quaternion builders test for
 * and answer with the identity.
 */
#include "engine/Math.h"

#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/quaternion.hpp>

#include <algorithm>

namespace td {

Color Color::Hex(uint32_t rgb, float a) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

Color Color::Lerp(const Color& a, const Color& b, float t) {
    t = Mathf::Clamp01(t);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Points on the plane satisfy dot(normal, p) + distance = 0: normal (0,1,0) through (0,2,0) gives
// distance -2. The second initialiser reads normal, so that member must be declared first.
Plane::Plane(Vector3 n, Vector3 point) : normal(Vec3::Normalize(n)), distance(-glm::dot(normal, point)) {}

// From (0,5,0) straight down to the plane y = 2, denom is -1 and dist -3, so enter is 3. A plane
// behind the ray returns false with a negative enter; a parallel one leaves 0.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    float denom = glm::dot(ray.direction, normal);
    float dist = -glm::dot(ray.origin, normal) - distance;
    if (std::fabs(denom) < Mathf::Epsilon) {
        enter = 0;
        return false;
    }
    enter = dist / denom;
    return enter > 0;
}

namespace Mathf {
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
// floor makes negative values wrap upwards: -30 over 360 gives 330. The clamp catches rounding at
// the ends.
float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
// Shortest signed turn: 350 to 10 gives 20, and 10 to 350 gives 340, then -20.
float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
// With length 3, t = 4 is one past the peak and gives 2.
float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
}
}  // namespace Mathf

namespace Vec3 {
Vector3 Normalize(Vector3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0);
}
Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * Mathf::Clamp01(t); }
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDistance) {
    Vector3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDistance || len == 0.0f) return target;
    return current + d / len * maxDistance;
}
float Angle(Vector3 a, Vector3 b) {
    float denom = std::sqrt(glm::dot(a, a) * glm::dot(b, b));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine slightly past 1, where acos returns NaN.
    float d = Mathf::Clamp(glm::dot(a, b) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
}
float SignedAngle(Vector3 a, Vector3 b, Vector3 axis) {
    float angle = Angle(a, b);
    return glm::dot(axis, glm::cross(a, b)) < 0 ? -angle : angle;
}
Vector3 Slerp(Vector3 a, Vector3 b, float t) {
    t = Mathf::Clamp01(t);
    float la = glm::length(a), lb = glm::length(b);
    if (la < 1e-6f || lb < 1e-6f) return Lerp(a, b, t);
    Vector3 na = a / la, nb = b / lb;
    float d = Mathf::Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    float theta = std::acos(d) * t;
    Vector3 dir;
    // Nearly parallel directions leave rel too small to normalise accurately, so a straight blend
    // is used.
    if (d > 0.9995f) {
        dir = Normalize(na + (nb - na) * t);
    } else {
        // The part of nb perpendicular to na; the two span the plane in which the direction turns
        // by theta.
        Vector3 rel = nb - na * d;
        if (glm::length(rel) < 1e-6f) {
            // Opposite directions: turn about any axis perpendicular to a.
            Vector3 axis = std::fabs(na.x) < 0.9f ? glm::cross(na, Vector3(1, 0, 0)) : glm::cross(na, Vector3(0, 1, 0));
            rel = Normalize(axis);
        } else {
            rel = glm::normalize(rel);
        }
        dir = na * std::cos(theta) + rel * std::sin(theta);
    }
    // Length is blended apart from direction: lengths 2 and 4 at t = 0.5 give 3.
    return dir * (la + (lb - la) * t);
}
Vector3 ProjectOnPlane(Vector3 v, Vector3 normal) {
    // Dividing by the squared length lets normal have any length but zero.
    float sq = glm::dot(normal, normal);
    if (sq < 1e-15f) return v;
    return v - normal * (glm::dot(v, normal) / sq);
}
Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float len = glm::length(v);
    return len > maxLength && len > 0 ? v / len * maxLength : v;
}
}  // namespace Vec3

namespace Quat {
Quaternion AngleAxis(float degrees, Vector3 axis) {
    Vector3 n = Vec3::Normalize(axis);
    if (n == Vector3(0)) return Identity();
    return glm::angleAxis(degrees * Mathf::Deg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // The rightmost factor applies first: z, then x, then y. ToEuler relies on this order.
    return AngleAxis(y, Vec3::up) * AngleAxis(x, Vec3::right) * AngleAxis(z, Vec3::forward);
}

static float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    // Rounding noise just below a full turn becomes 0 instead of showing as almost 360.
    if (r >= 359.9999f) r = 0;
    return r;
}

Vector3 ToEuler(const Quaternion& q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row]. R = Ry * Rx * Rz.
    float m12 = m[2][1];
    float sx = Mathf::Clamp(-m12, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // With x at 90 degrees up or down, y and z turn about the same axis and cannot be told
        // apart, so y takes the whole turn.
        z = 0;
        y = sx > 0 ? std::atan2(m[1][0], m[0][0]) : std::atan2(-m[1][0], m[0][0]);
    }
    return {Wrap360(x * Mathf::Rad2Deg), Wrap360(y * Mathf::Rad2Deg), Wrap360(z * Mathf::Rad2Deg)};
}

Quaternion LookRotation(Vector3 forward, Vector3 up) {
    Vector3 f = Vec3::Normalize(forward);
    if (f == Vector3(0)) return Identity();
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-6f) {
        // Looking straight along up: pick any right vector.
        r = glm::cross(std::fabs(f.z) < 0.9f ? Vec3::forward : Vec3::right, f);
    }
    r = glm::normalize(r);
    Vector3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f);
    return glm::normalize(glm::quat_cast(m));
}

Quaternion FromToRotation(Vector3 from, Vector3 to) {
    Vector3 a = Vec3::Normalize(from), b = Vec3::Normalize(to);
    if (a == Vector3(0) || b == Vector3(0)) return Identity();
    return glm::rotation(a, b);
}

Quaternion Inverse(const Quaternion& q) { return glm::inverse(q); }

Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    // q and -q are the same rotation; flipping the sign picks the shorter way round.
    Quaternion target = glm::dot(a, b) < 0 ? -b : b;
    Quaternion r(a.w + (target.w - a.w) * t, a.x + (target.x - a.x) * t, a.y + (target.y - a.y) * t,
                 a.z + (target.z - a.z) * t);
    return glm::normalize(r);
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    Quaternion target = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::slerp(a, target, t));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    float d = std::min(std::fabs(glm::dot(a, b)), 1.0f);
    // Snapping tiny angles to exactly 0 is what lets RotateTowards test for 0 before dividing.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}
}  // namespace Quat

Matrix4 TRS(Vector3 position, const Quaternion& rotation, Vector3 scale) {
    // Scaling the rotation's columns equals multiplying by a scale matrix on the right, so points
    // are scaled, then rotated, then moved.
    Matrix4 m = glm::mat4_cast(rotation);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vector4(position, 1.0f);
    return m;
}

}  // namespace td
