// Components: the behaviour attached to a GameObject.
//
// Steps, all virtual and all optional:
//   Awake      on creation: when added to a live object or instantiated, before anything else
//              sees it (deferred until first activation for an object created inactive)
//   OnEnable / OnDisable   when the component becomes active or inactive
//   Start      before its first Update, in the first frame after its creation
//   FixedUpdate every fixed step (0.02 s of game time) before Update
//   Update     every frame, in creation order
//   LateUpdate every frame, after Update and the timed routines
//   OnDestroy  when it is freed at the end of the frame of Destroy
//
// Every concrete component says COMPONENT(ClassName) in its body, which makes it copyable by
// Instantiate, and overrides Remap when it holds refs to other objects:
//
//   class Turret : public Component {
//       COMPONENT(Turret)
//   public:
//       Ref<GameObject> head;
//       void Remap(const Remapper& r) override { r(head); }
//   };
#pragma once

#include "engine/Object.h"
#include "engine/Routine.h"

#include <cstdint>
#include <memory>
#include <string>

namespace td {

class GameObject;
class Transform;
class World;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    ~Component() override;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;
    // Repoints refs into the copied template at the copy's objects.
    virtual void Remap(const Remapper&) {}

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The frame steps. These base versions do nothing and tell the world so: a component
    // whose class has no step of its own is not called for it again. (So an override never
    // calls Component's own version of a step.)
    virtual void FixedUpdate() { idle_steps_ |= kIdleFixedUpdate; }
    virtual void Update() { idle_steps_ |= kIdleUpdate; }
    virtual void LateUpdate() { idle_steps_ |= kIdleLateUpdate; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // True for a component whose frame steps only feed the picture (a pose, a turn to face the
    // camera, a bar's layout) and that no rule reads back: a world that nothing draws
    // (World::SetDrawn(false)) gives it no frame steps. Its other steps run as ever.
    virtual bool PresentationOnly() const { return false; }

    GameObject* gameObject() const { return game_object_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, its object active in the hierarchy, and live (not a template).
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Timed routines owned by this component; they end when it is destroyed or its object is
    // deactivated. The routine runs at once up to its first wait.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

private:
    friend class GameObject;
    friend class World;
    GameObject* game_object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool on_enable_called_ = false;  // between OnEnable and OnDisable
    // Frame steps this component's class does not have (learnt from the base versions).
    static constexpr uint8_t kIdleFixedUpdate = 1, kIdleUpdate = 2, kIdleLateUpdate = 4;
    uint8_t idle_steps_ = 0;
    // Per frame step (the same bits): in that step's list or on its way back into it, and found
    // inactive or disabled there in the pass now running (it leaves the list when the pass ends).
    uint8_t listed_ = 0, parked_ = 0;
    // Before its Start: queued to be looked at in the next frame, or waiting (found asleep,
    // inactive or disabled) until it is woken, enabled or activated.
    enum class StartWait : uint8_t { None, Queued, Waiting };
    StartWait start_wait_ = StartWait::None;
    uint64_t order_ = 0;  // registration order in its world
    size_t registry_index_ = 0;  // where in its world's list of live components, once registered
};

#define COMPONENT(Class)                                                                       \
public:                                                                                        \
    std::unique_ptr<::td::Component> Clone() const override { return std::make_unique<Class>(*this); } \
    const char* TypeName() const override { return #Class; }                                   \
    static constexpr const char* StaticTypeName() { return #Class; }                           \
                                                                                               \
private:

}  // namespace td
