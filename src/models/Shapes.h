// Extra procedural shapes for the game's models, on top of the engine's Mesh primitives:
// lathed profiles (flasks, tubes, hats, rockets), frusta, flat rings and discs, stars, gems,
// lumpy rocks, and a flat-shaded copy of any mesh for the faceted toy look.
//
//   MeshPtr flask = Shapes::Lathe({{0, 0}, {0.2f, 0.02f}, {0.25f, 0.2f}, {0.08f, 0.42f}, {0.08f, 0.5f}, {0, 0.5f}}, 10);
//   MeshPtr stone = Shapes::Facet(*Shapes::Rock(0.3f, 7));
//
// Like the engine's shapes: centred where stated, axis along +Y, triangles wound so that
// Cross(b - a, c - a) points outwards.
#pragma once

#include "engine/Mesh.h"

#include <vector>

namespace td {

class Shapes {
public:
    // Revolves a profile of (radius, height) points, listed bottom to top, about the Y axis.
    // A point listed twice makes a hard edge there. Ends at radius 0 close the shape.
    static MeshPtr Lathe(const std::vector<Vector2>& profile, int segments);
    // Cylinder with different radii at the bottom (-h/2) and the top (+h/2), flat caps.
    static MeshPtr Frustum(float bottomRadius, float topRadius, float height, int segments);
    // Flat disc in the XZ plane facing +Y.
    static MeshPtr Disc(float radius, int segments);
    // Flat ring in the XZ plane facing +Y.
    static MeshPtr Annulus(float innerRadius, float outerRadius, int segments);
    // A star of `points` tips in the XY plane, facing -Z, `thickness` deep along Z.
    static MeshPtr Star(int points, float outerRadius, float innerRadius, float thickness);
    // Two pyramids base to base: a cut crystal, `height` tall, axis along Y.
    static MeshPtr Gem(float radius, float height, int sides, float waist = 0.35f);
    // A lumpy, faceted stone about `radius` across; the same seed gives the same stone.
    static MeshPtr Rock(float radius, unsigned seed, int segments = 7, int rings = 5);
    // The same triangles with one normal per face.
    static MeshPtr Facet(const Mesh& mesh);
    // Makes a unit shape along +Y (height 1, centred) span from `a` to `b` with `thickness`.
    static Matrix4 Between(Vector3 a, Vector3 b, float thickness);
};

}  // namespace td
