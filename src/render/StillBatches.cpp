/*
 * Grades how long each object has gone unchanged, and merges the members offered for one camera
 * and state into a single buffer that one call can draw. Every age is counted in frame_, so
 * BeginFrame has to run once before the frame's Stillness and Offer calls. Offer compares hashes
 * of the members with what the buffer holds, then hands the batch back, has Write fill it again,
 * or answers null. A batch pointer is good until a later BeginFrame drops it or Release clears the
 * list.
 */
#include "render/StillBatches.h"

#include "render/FlatBatches.h"
#include "render/HashMix.h"
#include "render/MeshCache.h"
#include "render/ShaderSources.h"

#include <cstring>

namespace td {

namespace {

using hash::Mix;
using hash::MixFloats;

// Whether `part` is `whole` with some left out, in the same order.
bool Subsequence(const std::vector<uint64_t>& part, const std::vector<uint64_t>& whole) {
    // j never goes back: {A, C} is found in {A, B, C}, but {C, A} is not, as A lies behind j by
    // then. Equal lists and an empty part also pass.
    size_t j = 0;
    for (uint64_t v : part) {
        while (j < whole.size() && whole[j] != v) ++j;
        if (j == whole.size()) return false;
        ++j;
    }
    return true;
}

// Frames a batch or a watched object may go unseen before it is forgotten.
constexpr long long kForgetAfter = 120;

}  // namespace

void StillBatches::BeginFrame() {
    ++frame_;
    // The sweep runs on every 120th frame, so something last seen at frame 1 survives the one at
    // 120 (a gap of 119) and goes at 240.
    if (frame_ % kForgetAfter != 0) return;
    for (auto it = watch_.begin(); it != watch_.end();)
        it = frame_ - it->second.seen > kForgetAfter ? watch_.erase(it) : std::next(it);
    for (size_t i = 0; i < batches_.size();) {
        if (frame_ - batches_[i]->seen > kForgetAfter) {
            batches_[i]->array.Release();
            // The last batch fills the gap and i stays put, so the moved one is checked next. Only
            // the unique_ptr moves; the Batch keeps its address.
            batches_[i] = std::move(batches_.back());
            batches_.pop_back();
        } else {
            ++i;
        }
    }
}

int StillBatches::Stillness(const MeshRenderer* r, const Matrix4& model, Color color, const Mesh& look) {
    auto [it, fresh] = watch_.try_emplace(r);
    Watch& w = it->second;
    // Missing even one frame starts the count over. First seen at frame 5 and unchanged since, an
    // object reaches level 1 at frame 35 and level 2 at 125.
    if (fresh || w.seen < frame_ - 1 || w.model != model || w.color != color || w.look != &look ||
        w.version != look.version()) {
        w.model = model;
        w.color = color;
        w.look = &look;
        w.version = look.version();
        w.frames = 0;
    } else if (w.seen != frame_ && w.frames < kLongFrames) {
        ++w.frames;
    }
    w.seen = frame_;
    return w.frames >= kLongFrames ? 2 : w.frames >= kStillFrames ? 1 : 0;
}

const StillBatches::Batch* StillBatches::Offer(const Camera* camera, uint64_t state, const std::vector<Member>& members) {
    member_hashes_.clear();
    uint64_t h = Mix(0x5117, members.size());
    for (const Member& m : members) {
        uint64_t one = Mix(0x3e3b, reinterpret_cast<uintptr_t>(m.renderer));
        one = Mix(one, reinterpret_cast<uintptr_t>(m.mesh->get()));
        one = Mix(one, (*m.mesh)->version());
        one = MixFloats(one, &m.model[0][0], 16);
        one = MixFloats(one, &m.color.r, 4);
        member_hashes_.push_back(one);
        h = Mix(h, one);
    }
    Batch* b = nullptr;
    for (const std::unique_ptr<Batch>& x : batches_)
        if (x->camera == camera && x->state == state) b = x.get();
    if (!b) {
        batches_.push_back(std::make_unique<Batch>());
        b = batches_.back().get();
        b->camera = camera;
        b->state = state;
    }
    b->seen = frame_;
    if (h != b->members) {
        b->members = h;
        b->settled = 0;
    } else if (b->settled < kSettledFrames) {
        ++b->settled;
    }
    // A view that comes back to exactly what the buffer holds is drawn from it at once, without
    // settling again.
    if (h == b->written) return b;
    // Members that left (moved off, or went) while the rest stayed: written again at once,
    // unless it was written a moment ago (a zoom takes members away every frame).
    const bool onlyLeft = b->written && frame_ - b->written_frame >= kSettledFrames &&
                          Subsequence(member_hashes_, b->written_members);
    // settled is 0 on the frame the list changes, so the write comes with the tenth unchanged
    // offer after it.
    if (b->settled < kSettledFrames && !onlyLeft) return nullptr;
    Write(*b, members, h);
    return b;
}

void StillBatches::Write(Batch& b, const std::vector<Member>& members, uint64_t hash) {
    vertices_.clear();
    indices_.clear();
    b.held.clear();
    float instance[FlatBatches::kInstanceFloats];
    for (const Member& m : members) {
        std::memcpy(instance, &m.model[0][0], 16 * sizeof(float));
        std::memcpy(instance + 16, &m.color.r, 4 * sizeof(float));
        FlatBatches::Append(**m.mesh, instance, vertices_, indices_);
        b.held.push_back(*m.mesh);
    }
    if (!b.array.vao) {
        b.array.Create();
        MeshCache::PointAttributes();
    }
    // The index buffer binding belongs to the vertex array, so this selects the batch's indices
    // too; GL_ARRAY_BUFFER is not part of it and is bound by hand.
    glBindVertexArray(b.array.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.array.vertices);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices_.size() * sizeof(float)), vertices_.data(), GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices_.size() * sizeof(uint32_t)), indices_.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    b.index_count = GLsizei(indices_.size());
    b.written = hash;
    b.written_frame = frame_;
    // Still the hashes of the Offer that called; later Offers look for their own list in this one.
    b.written_members = member_hashes_;
}

void StillBatches::Draw(const Batch& b) {
    glBindVertexArray(b.array.vao);
    FlatBatches::IdentityInstance();
    glDrawElements(GL_TRIANGLES, b.index_count, GL_UNSIGNED_INT, nullptr);
}

void StillBatches::Release() {
    for (const std::unique_ptr<Batch>& b : batches_) b->array.Release();
    batches_.clear();
    watch_.clear();
    frame_ = 0;
}

}  // namespace td
