// A 2D placement made of a per-axis scale and an offset: how a UI rectangle's local points
// (origin at its pivot) map into its canvas. UI rectangles do not rotate, so this is enough.
#pragma once

#include "engine/Math.h"

namespace td {

struct Affine2D {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};

    Vector2 Apply(Vector2 p) const { return offset + scale * p; }
    Vector2 Inverse(Vector2 p) const {
        return {scale.x != 0 ? (p.x - offset.x) / scale.x : 0.0f, scale.y != 0 ? (p.y - offset.y) / scale.y : 0.0f};
    }
    // The rectangle `r` mapped; a negative scale still gives a rectangle with positive size.
    Rect Apply(const Rect& r) const {
        Vector2 a = Apply(Vector2{r.x, r.y}), b = Apply(Vector2{r.xMax(), r.yMax()});
        Vector2 lo = glm::min(a, b), hi = glm::max(a, b);
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
    // This placement after `inner`: first inner, then this.
    Affine2D operator*(const Affine2D& inner) const { return {scale * inner.scale, offset + scale * inner.offset}; }
};

}  // namespace td
