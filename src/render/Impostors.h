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
    // A figure drawn as a picture while its sphere is smaller than this on screen (pixels):
    // pictures are read texel by texel, so a figure larger than its cell (32 pixels across)
    // by more than a tenth would show them as blocks.
    static constexpr int kCellPixels = 32, kAtlasCells = 40;  // a 1280-pixel atlas, 1600 pictures
    static constexpr float kBelowPixels = 0.55f * kCellPixels;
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
    // The figures this camera draws as pictures; returns the number drawn (one draw).
    int Draw(const Matrix4& viewProj);

    // For tests: the figures drawn as pictures by the last Choose, pictures held, taken in all.
    int pictured() const;
    int held() const { return static_cast<int>(cell_of_.size()); }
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
    int Take(const Key& key, float radius);
    bool MakeAtlas();
    uint64_t MaterialKey(const Material& m);

    GLuint program_ = 0, vao_ = 0, quad_buffer_ = 0, instance_buffer_ = 0;
    GLuint atlas_ = 0, depth_ = 0, framebuffer_ = 0;
    GLint u_view_proj_ = -1, u_atlas_ = -1;
    std::vector<Figure> figures_;
    std::vector<Part> parts_;
    std::unordered_map<const MeshRenderer*, size_t> figure_of_;
    std::unordered_map<const Material*, uint64_t> material_keys_;
    std::vector<Cell> cells_;
    std::unordered_map<Key, int, KeyHash> cell_of_;
    std::vector<Job> jobs_;
    std::vector<float> quads_;
    long long frame_ = 0, taken_ = 0;
    uint64_t light_key_ = 0;
};

}  // namespace td
