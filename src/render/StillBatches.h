// Objects that stay where they are (the floor, hedges, rocks, the towers' bases) drawn from
// vertices written out once: each camera's still opaque objects of one draw state become one
// buffer, moved into the world on the CPU (FlatBatches::Place), and one plain draw for as long
// as none of them moves, changes or leaves the view. A dozen meshes of one material then cost
// the renderer one draw instead of a dozen, and nothing is written again while they rest.
//
// An object counts as still once its matrix, colour and look (mesh and its version) have stayed
// the same for kStillFrames
// frames, and long still after kLongFrames: the two are batches of their own, so that an
// object that rests a moment and moves again rewrites a small batch, not the one of the whole
// board. A batch is written out once the list of its members has stayed the same for
// kSettledFrames (so a camera that pans or zooms draws as usual until it rests), or at once
// when members only left it.
//
//   still.BeginFrame();                                        // once a frame
//   int level = still.Stillness(renderer, model, color);       // for each opaque object: 0, 1, 2
//   const StillBatches::Batch* b = still.Offer(camera, stateKey ^ level, members);
//   if (b) still.Draw(*b); else /* draw the members as usual */
#pragma once

#include "engine/Math.h"
#include "engine/Mesh.h"
#include "render/GlUtil.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace td {

class Camera;
class MeshRenderer;

class StillBatches {
public:
    static constexpr int kStillFrames = 30;
    static constexpr int kLongFrames = 120;
    static constexpr int kSettledFrames = 10;

    struct Member {
        const MeshRenderer* renderer;
        const MeshPtr* mesh;  // the look drawn (the renderer's mesh or a far look of it)
        Matrix4 model;
        Color color;
    };
    struct Batch {
        const Camera* camera = nullptr;
        uint64_t state = 0;
        uint64_t members = 0;        // the members' hash this frame, and how long it has held
        int settled = 0;
        uint64_t written = 0;        // the hash of what the buffer holds, 0 for nothing
        std::vector<uint64_t> written_members;  // each member's hash, in order
        long long written_frame = 0;
        std::vector<MeshPtr> held;   // its meshes, so that none is freed and its address reused
        gl::IndexedArray array;
        GLsizei index_count = 0;
        long long seen = 0;          // frame
    };

    void BeginFrame();
    // Records the object's matrix, colour and look this frame: 0 while they have held less
    // than kStillFrames, 1 from then, 2 from kLongFrames.
    int Stillness(const MeshRenderer* r, const Matrix4& model, Color color, const Mesh& look);
    // The camera's still members of one draw state this frame (in a stable order): the batch to
    // draw them from, written out if it was not, or null while they are not settled.
    const Batch* Offer(const Camera* camera, uint64_t state, const std::vector<Member>& members);
    // Draws the batch with the bound mesh program (model matrix at identity, tint white).
    static void Draw(const Batch& b);
    void Release();

    size_t batches() const { return batches_.size(); }

private:
    struct Watch {
        Matrix4 model;
        Color color;
        const Mesh* look = nullptr;
        uint64_t version = 0;
        int frames = 0;
        long long seen = 0;
    };
    void Write(Batch& b, const std::vector<Member>& members, uint64_t hash);
    std::unordered_map<const MeshRenderer*, Watch> watch_;
    std::vector<std::unique_ptr<Batch>> batches_;  // each where Offer's answers point, while it lives
    long long frame_ = 0;
    std::vector<uint64_t> member_hashes_;  // this Offer's
    std::vector<float> vertices_;
    std::vector<uint32_t> indices_;
};

}  // namespace td
