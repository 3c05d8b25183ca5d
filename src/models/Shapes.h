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

    // Parts of one merged mesh that overlap, like a hedge's bushes or a crown's balls: a
    // triangle wholly inside another ball of the clump is never seen from anywhere (the ball
    // is closed and opaque), so Into leaves it out, and the vertices only it used with it.
    //
    //   Shapes::Clump c;
    //   c.Ball(ArtKit::Ball(), TRS(p, q, s), leaf);   // a ball of radius 0.5, placed
    //   c.Into(builder);
    class Clump {
    public:
        // A ball of radius 0.5 (as the art kit's are) with at least 8 sides and 5 rings, placed
        // by `m`: it hides what lies inside it.
        void Ball(const Mesh& ball, const Matrix4& m, Color c) { pieces_.push_back({&ball, m, glm::inverse(m), c, true}); }
        // Any other part: left out where a ball holds it, hiding nothing.
        void Part(const Mesh& mesh, const Matrix4& m, Color c) { pieces_.push_back({&mesh, m, glm::inverse(m), c, false}); }
        void Into(MeshBuilder& out) const;

    private:
        struct Piece {
            const Mesh* mesh;
            Matrix4 m, inv;
            Color c;
            bool ball;
        };
        std::vector<Piece> pieces_;
    };
};

}  // namespace td
