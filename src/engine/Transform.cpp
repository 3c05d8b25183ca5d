/*
 * Turns local placement into world placement and back by walking the parent chain, and keeps the
 * tree links. Setters given world values convert them to the parent's space and store only local
 * ones. World position and rotation are cached behind stale bits: a change marks the whole
 * subtree, and the next read works the value out again. Scale and matrices are computed afresh on
 * each call.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <algorithm>

namespace td {

// Marks this transform and passes the bits down; Invalidate ends each branch at a child that
// already carries them.
void Transform::InvalidateTree(uint8_t bits) {
    stale_ |= bits;
    for (Transform* c : children_) c->Invalidate(bits);
}

Vector3 Transform::position() const {
    if (stale_ & kStalePosition) {
        // The parents' own values are brought up to date too (though not used), so that a
        // parent that moves next marks this one stale again.
        if (parent_) parent_->position();
        world_position_ = parent_ ? parent_->TransformPoint(local_position_) : local_position_;
        stale_ &= static_cast<uint8_t>(~kStalePosition);
    }
    return world_position_;
}

void Transform::SetPosition(Vector3 world) {
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

Quaternion Transform::rotation() const {
    if (stale_ & kStaleRotation) {
        // Asking the parent through rotation() also refreshes its cache, so a fresh child never
        // sits under a stale parent and later marking reaches it.
        world_rotation_ = parent_ ? parent_->rotation() * local_rotation_ : local_rotation_;
        stale_ &= static_cast<uint8_t>(~kStaleRotation);
    }
    return world_rotation_;
}

void Transform::SetRotation(const Quaternion& world) {
    // World rotation is parent * local, so the local one is inverse(parent) * world; normalizing
    // keeps rounding errors from building up.
    SetLocalRotation(parent_ ? glm::normalize(Quat::Inverse(parent_->rotation()) * world) : world);
}

Vector3 Transform::lossyScale() const {
    return parent_ ? parent_->lossyScale() * local_scale_ : local_scale_;
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 local = TRS(local_position_, local_rotation_, local_scale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4 Transform::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

Vector3 Transform::TransformPoint(Vector3 local) const {
    // Scale, then rotate, then move: with scale 2, no rotation and position (10, 0, 0), the local
    // point (1, 0, 0) becomes (12, 0, 0).
    Vector3 p = local_rotation_ * (local * local_scale_) + local_position_;
    return parent_ ? parent_->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    // Undoes TransformPoint in reverse, outermost parent first: (12, 0, 0) less the position is
    // (2, 0, 0), and divided by scale 2 it is (1, 0, 0).
    Vector3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
    p = InverseLocalRotation() * (p - local_position_);
    if (local_scale_ == Vector3(1)) return p;  // what the division by 1 would give, to the bit
    // An axis scaled to zero cannot be undone; it yields 0 instead of infinity or NaN.
    auto safe = [](float v, float s) { return s == 0.0f ? 0.0f : v / s; };
    return {safe(p.x, local_scale_.x), safe(p.y, local_scale_.y), safe(p.z, local_scale_.z)};
}

Vector3 Transform::TransformVector(Vector3 local) const {
    Vector3 v = local_rotation_ * (local * local_scale_);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(world) : world;
    v = InverseLocalRotation() * v;
    auto safe = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
    return {safe(v.x, local_scale_.x), safe(v.y, local_scale_.y), safe(v.z, local_scale_.z)};
}

void Transform::Translate(Vector3 delta, Space space) {
    if (space == Space::World) {
        SetPosition(position() + delta);
    } else {
        // The delta is rotated but not scaled, so the distance moved is in world units.
        SetPosition(position() + TransformDirection(delta));
    }
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quat::Euler(euler);
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes; multiplying on the left, as
        // below, turns about the world's.
        SetLocalRotation(glm::normalize(local_rotation_ * q));
    } else {
        SetRotation(glm::normalize(q * rotation()));
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        SetLocalRotation(glm::normalize(local_rotation_ * Quat::AngleAxis(degrees, axis)));
    } else {
        SetRotation(glm::normalize(Quat::AngleAxis(degrees, axis) * rotation()));
    }
}

void Transform::LookAt(Vector3 worldPoint, Vector3 up) {
    Vector3 d = worldPoint - position();
    // A point closer than about 1e-6 units gives no usable direction, so the rotation stays as it
    // was.
    if (Vec3::SqrMagnitude(d) < 1e-12f) return;
    SetRotation(Quat::LookRotation(d, up));
}

void Transform::Detach() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    parent_ = nullptr;
    Invalidate(kStaleAll);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // would make a cycle
    // Read before Detach, while the old parent still defines the world placement.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    Detach();
    parent_ = parent;
    if (parent) parent->children_.push_back(this);
    // Needed even after Detach, which returns early for a root: the reads above have just marked
    // its cached values fresh.
    Invalidate(kStaleAll);
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
        Vector3 ps = parent ? parent->lossyScale() : Vector3(1);
        auto safe = [](float a, float s) { return s == 0.0f ? 0.0f : a / s; };
        // The local scale is the old world scale over the new parent's: 6 under a parent of 3
        // becomes 2.
        SetLocalScale({safe(ws.x, ps.x), safe(ws.y, ps.y), safe(ws.z, ps.z)});
    }
    // Comes last, so the owner is told once the links and placement are final.
    owner_->OnParentChanged();
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view step = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        // Empty steps are skipped, so "a//b" finds the same as "a/b", and an empty path returns
        // this transform.
        if (step.empty()) continue;
        const Transform* next = nullptr;
        for (Transform* c : cur->children_) {
            // Among children of the same name the first in sibling order wins, with no return to
            // try the others if a later step fails.
            if (c->owner_->name == step) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        cur = next;
    }
    return const_cast<Transform*>(cur);
}

bool Transform::IsChildOf(const Transform* other) const {
    // The walk starts at this transform, so it counts as a child of itself.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts places after the removal: moving A to 2 in A, B, C gives B, C, A. Negative
    // values go first and large ones last.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// The count is taken before the removal, so it is one too many and the clamp brings it to the end.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : 0)); }

}  // namespace td
