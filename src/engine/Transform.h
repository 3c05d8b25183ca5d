// Placement of a GameObject: local position, rotation and scale under an optional parent,
// and ordered children. World placement is derived from the parents on demand; the world
// position and rotation are kept once worked out, until this transform or a parent moves.
#pragma once

#include "engine/Math.h"
#include "engine/Pool.h"

#include <string_view>
#include <vector>

namespace td {

class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }

    Vector3 localPosition() const { return local_position_; }
    void SetLocalPosition(Vector3 p) {
        local_position_ = p;
        Invalidate(kStalePosition);
    }
    Quaternion localRotation() const { return local_rotation_; }
    void SetLocalRotation(const Quaternion& q) {
        local_rotation_ = q;
        inverse_known_ = false;
        Invalidate(kStaleAll);
    }
    Vector3 localScale() const { return local_scale_; }
    void SetLocalScale(Vector3 s) {
        local_scale_ = s;
        Invalidate(kStalePosition);
    }
    Vector3 localEulerAngles() const { return Quat::ToEuler(local_rotation_); }
    void SetLocalEulerAngles(Vector3 e) { SetLocalRotation(Quat::Euler(e)); }

    Vector3 position() const;
    void SetPosition(Vector3 world);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& world);
    Vector3 eulerAngles() const { return Quat::ToEuler(rotation()); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quat::Euler(e)); }
    // Product of the scales up the chain (exact without rotated non-uniform parents).
    Vector3 lossyScale() const;

    Vector3 forward() const { return rotation() * Vec3::forward; }
    Vector3 right() const { return rotation() * Vec3::right; }
    Vector3 up() const { return rotation() * Vec3::up; }
    void SetForward(Vector3 f) { SetRotation(Quat::LookRotation(f)); }

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const;
    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    // Directions are rotated only; vectors are rotated and scaled.
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const { return Quat::Inverse(rotation()) * world; }
    Vector3 TransformVector(Vector3 local) const;
    Vector3 InverseTransformVector(Vector3 world) const;

    void Translate(Vector3 delta, Space space = Space::Self);
    // Turns by Euler angles (degrees), about its own axes or the world's.
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    void LookAt(Vector3 worldPoint, Vector3 up = Vec3::up);

    Transform* parent() const { return parent_; }
    // Re-parents; with worldPositionStays the world placement is kept, else the local one.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root();
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const { return children_.at(static_cast<size_t>(i)); }
    const PoolVector<Transform*>& children() const { return children_; }
    // Child by name, or by a path of names "a/b/c"; null when any step is missing.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform* other) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();

private:
    friend class GameObject;
    friend class World;
    void Detach();
    // The kept world values that may be out of date; a stale value is stale in every child too,
    // so marking stops where it finds one already marked.
    static constexpr uint8_t kStalePosition = 1, kStaleRotation = 2, kStaleAll = 3;
    void Invalidate(uint8_t bits) {
        if ((stale_ & bits) != bits) InvalidateTree(bits);
    }
    void InvalidateTree(uint8_t bits);

    GameObject* owner_;
    Transform* parent_ = nullptr;
    PoolVector<Transform*> children_;
    Vector3 local_position_{0};
    Quaternion local_rotation_{1, 0, 0, 0};
    Vector3 local_scale_{1};
    // Worked out from the parents exactly as without keeping them, so the values are the same.
    mutable Vector3 world_position_{0};
    mutable Quaternion world_rotation_{1, 0, 0, 0};
    mutable uint8_t stale_ = kStaleAll;
    // The inverse of the local rotation, for the way from the world down to this transform
    // (a walker re-placed under its board every frame asks for it at each parent).
    const Quaternion& InverseLocalRotation() const {
        if (!inverse_known_) {
            inverse_local_rotation_ = Quat::Inverse(local_rotation_);
            inverse_known_ = true;
        }
        return inverse_local_rotation_;
    }
    mutable Quaternion inverse_local_rotation_{1, 0, 0, 0};
    mutable bool inverse_known_ = false;
};

}  // namespace td
