// Ray tests against floor surfaces. See FloorSurface.h.
#include "engine/ui/FloorSurface.h"

#include "engine/GameObject.h"

#include <algorithm>
#include <cmath>

namespace td {

// Turns a ray into a hit distance, so that surfaces can be compared and the nearest chosen;
// `distance` is written only on a hit.
bool FloorSurface::Raycast(const Ray& ray, float& distance) const {
    if (shape == Shape::Plane) {
        Plane plane(Vec3::up, transform()->position());
        float enter = 0;
        if (!plane.Raycast(ray, enter) || enter < 0) return false;
        distance = enter;
        return true;
    }
    // Box: slab test in the object's local space, then the hit back in world units.
    Matrix4 toLocal = transform()->worldToLocalMatrix();
    Vector3 o = Vector3(toLocal * Vector4(ray.origin, 1));
    Vector3 d = Vector3(toLocal * Vector4(ray.direction, 0));
    Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    // Starting at 0 rejects boxes behind the origin and gives distance 0 to a ray that starts
    // inside.
    float tmin = 0, tmax = 1e30f;
    for (int a = 0; a < 3; ++a) {
        // Parallel to this pair of faces: dividing would blow up, so only the origin's position
        // decides.
        if (std::fabs(d[a]) < 1e-9f) {
            if (o[a] < lo[a] || o[a] > hi[a]) return false;
            continue;
        }
        float t1 = (lo[a] - o[a]) / d[a], t2 = (hi[a] - o[a]) / d[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    Vector3 hitLocal = o + d * tmin;
    // Under scale, tmin is not a world length, so the distance is measured between world points.
    distance = glm::length(transform()->TransformPoint(hitLocal) - ray.origin);
    return true;
}

}  // namespace td
