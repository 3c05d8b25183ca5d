// Far pictures of figures (ImpostorGroup): a figure a few dozen pixels tall is drawn as one
// camera-facing quad showing a picture of it, taken once and kept in an atlas, instead of its
// dozen meshes. A picture is known by the figure's parts (meshes and materials), its pose, the
// side it is seen from (heading and height of the view, in steps) and the sun's side; the
// renderer takes the missing ones (a few a frame, the rest stay meshes until their turn) by
// drawing the figure's parts into the picture's cell.
//
//   impostors.Collect(world);                        // once a frame
//   impostors.Choose(view);                          // per camera: which figures are pictures
//   for (const Impostors::Job& j : impostors.jobs()) { impostors.BeginCell(j); /* draw parts */ }
//   impostors.EndCells();
//   if (impostors.Skips(renderer)) ...               // its figure is drawn as a picture
//   impostors.Draw(viewProj);                        // the quads, with the opaque scene
#pragma once

#include "engine/Math.h"
#include "engine/MeshRenderer.h"
#include "render/QuadStream.h"

#include <epoxy/gl.h>

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace td {

class Camera;
class World;

class Impostors {
public:
    // Pictures come in three sizes, each in an atlas of its own: a figure is drawn from the
    // smallest cell it fits at about one texel a pixel. Pictures are read texel by texel, so a
    // figure larger than its cell by more than a tenth would show them as blocks, and one much
    // smaller would lose texels between its pixels: a figure is a picture while its sphere's
    // radius on screen is below 0.55 of a cell's side (17.6 pixels in a 32-pixel cell, 26.4 in
    // a 48-pixel one, 35.2 in a 64-pixel one), and its meshes above that.
    static constexpr int kSizes = 3;
    static constexpr std::array<int, kSizes> kCellPixels{32, 48, 64};
    // Cells along a side: atlases of 1280, 1728 and 2048 pixels holding 1600, 1296 and 1024
    // pictures (the 300-walker board holds some 900 after 200 frames). One is made only when a
    // figure is that large on screen (a big window, a close view).
    static constexpr std::array<int, kSizes> kAtlasCells{40, 36, 32};
    static constexpr float kBelowFraction = 0.55f;
    // The atlas (0 for the smallest cells) a figure of this radius on screen is drawn from, or
    // -1 when it is too large for every cell and keeps its meshes.
    static constexpr int SizeFor(float radiusPixels) {
        for (int s = 0; s < kSizes; ++s)
            if (radiusPixels < kBelowFraction * static_cast<float>(kCellPixels[s])) return s;
        return -1;
    }
    static constexpr int kYawSteps = 16, kPitchStepDegrees = 10;
    // Pictures taken in one frame at most; figures whose picture waits are drawn as meshes.
    static constexpr int kNewPerFrame = 24;

    struct Part {
        MeshRenderer* renderer;
        Matrix4 in_group;  // its model matrix in the figure's frame
    };
    // A picture to take: the figure's parts as seen from the cell's side.
    struct Job {
        size_t group = 0;
        int size = 0;  // which atlas: kCellPixels[size] pixels a side
        int cell = 0;
        Matrix4 view_proj{1.0f};  // in the figure's frame
        Vector3 to_light{0, 1, 0};  // in the figure's frame
        float pixels_per_unit = 0;  // at the figure, in the figure's frame
    };
    // What Choose needs of the camera.
    struct View {
        Vector3 eye{0};
        std::array<Vector4, 6> planes{};
        float pixels_per_unit = 0;  // per world unit at unit distance
        Vector3 forward{0, 0, 1};
        Vector3 to_light{0, 1, 0};
        Color light{0, 0, 0, 1}, ambient{0, 0, 0, 1};
        bool perspective = true;
        const Camera* camera = nullptr;  // whose culling mask says which figures it sees
    };

    bool Init(const std::string& glslVersionLine);
    void Release();
    bool ready() const { return program_ != 0; }

    void Collect(World& world);
    void Choose(const View& view);
    bool Skips(const MeshRenderer* r) const;
    const std::vector<Job>& jobs() const { return jobs_; }
    // The job's figure's parts: [first, first + count) of the list returned.
    const std::vector<Part>& PartsOf(const Job& j, size_t& first, size_t& count) const;
    // Binds the atlas and the job's cell, cleared; EndCells leaves the atlas unbound.
    void BeginCell(const Job& j);
    void EndCells();
    // The figures this camera draws as pictures; returns the number drawn (one plain draw of
    // all their quads for each atlas in use, draws() says how many).
    int Draw(const Matrix4& viewProj);
    int draws() const { return draws_; }

    // For tests: the figures drawn as pictures by the last Choose (from the cells of one size,
    // or of all), pictures held, taken in all.
    int pictured(int size = -1) const;
    int held() const;
    long long taken() const { return taken_; }

private:
    struct Figure {
        ImpostorGroup* group;
        Matrix4 world;
        float scale;
        size_t first, count;  // in parts_
        uint64_t look;        // parts' meshes and materials
        bool pictured = false;
    };
    // What tells pictures apart (the sun is not in it: another sun empties the atlas).
    struct Key {
        uint64_t look = 0;
        int pose = 0, yaw = 0, pitch = 0, heading = 0;
        bool operator==(const Key& o) const {
            return look == o.look && pose == o.pose && yaw == o.yaw && pitch == o.pitch && heading == o.heading;
        }
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    struct Cell {
        Key key;
        long long used = -1;  // frame
        float radius = 0;
    };
    // One size of picture: its texture, the depth to draw figures into it, and its cells.
    struct Atlas {
        GLuint texture = 0, depth = 0, framebuffer = 0;
        std::vector<Cell> cells;
        std::unordered_map<Key, int, KeyHash> cell_of;
        std::vector<float> quads;  // this camera's figures drawn from it
    };
    int Take(Atlas& a, const Key& key, float radius);
    bool MakeAtlas(int size);
    void ReleaseAtlas(Atlas& a);
    uint64_t MaterialKey(const Material& m);

    GLuint program_ = 0;
    QuadStream quads_;
    GLint u_view_proj_ = -1, u_atlas_ = -1;
    std::vector<Figure> figures_;
    std::vector<Part> parts_;
    std::unordered_map<const MeshRenderer*, size_t> figure_of_;
    std::unordered_map<const Material*, uint64_t> material_keys_;
    std::array<Atlas, kSizes> atlases_;
    std::vector<Job> jobs_;
    int draws_ = 0;
    long long frame_ = 0, taken_ = 0;
    uint64_t light_key_ = 0;
};

}  // namespace td
