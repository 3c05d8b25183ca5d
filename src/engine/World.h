// The World: every object, the frame loop, time, random numbers and scenes.
//
// One World is current at a time (the one made last and still alive); Time, Random and the
// static helpers use it. A frame, World::Step(realSeconds), runs in this order:
//
//   1. a scene requested by LoadScene in the last frame replaces the current one
//   2. queued input events (clicks, drags)
//   3. Start of components created since the last frame
//   4. fixed steps (FixedUpdate) for the game time that has built up
//   5. Update of every component, in creation order
//   6. timed routines that are due
//   7. LateUpdate (for cameras and labels that follow what moved)
//   8. the render callback, then end-of-frame routines
//   9. destruction of everything Destroy was called on
//
// Same seed, same inputs, same frame times: the same game. The rules step in fixed ticks of
// FramePacer::kTick; the window runs as many of them per drawn frame as the speed calls for.
#pragma once

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Routine.h"
#include "engine/Time.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace td {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    TimeState time;
    RandomGenerator random;

    // A live object, under `parent` if given (a template parent makes it part of the template).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);
    // A root object outside the running scene: no steps run on it or its children.
    GameObject* CreateTemplate(std::string name);

    // Deep copy of `original` under `parent` at `localPosition`, every ref into the original
    // repointed at the copy. Awake of the copies runs before it returns, parents first.
    GameObject* Instantiate(const GameObject* original, Transform* parent, Vector3 localPosition);
    // Keeps the original's local placement under `parent`.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
    GameObject* Instantiate(const GameObject* original, Vector3 worldPosition, const Quaternion& rotation,
                            Transform* parent = nullptr);

    // Takes effect at the end of the frame (or after `delay` seconds of game time); the object
    // stays usable until then. Destroying a GameObject destroys its children.
    void Destroy(GameObject* obj, float delay = 0);
    void Destroy(Component* component);
    // Frees at once; for templates and tear-down, not for objects other code may be stepping.
    void DestroyImmediate(GameObject* obj);
    void DontDestroyOnLoad(GameObject* obj);

    // Scenes: a builder per name. LoadScene replaces the current scene at the start of the next
    // frame; objects marked DontDestroyOnLoad stay.
    void RegisterScene(const std::string& name, std::function<void(World&)> builder);
    bool LoadScene(const std::string& name);
    // Loads at once (start-up, tests). Returns false for an unknown name.
    bool LoadSceneNow(const std::string& name);
    const std::string& activeScene() const { return active_scene_; }
    // A LoadScene waits for the next frame.
    bool SceneChangePending() const { return !pending_scene_.empty(); }

    // Whether anything draws this world (so far always, unless told otherwise). A world that
    // nothing draws, such as a headless run's, skips the frame steps of presentation-only
    // components (Component::PresentationOnly); game results are the same either way.
    void SetDrawn(bool drawn);
    bool drawn() const { return drawn_; }
    // Frames whose step ran a render callback (a picture was drawn), since start-up.
    int64_t framesRendered() const { return frames_rendered_; }
    // Inside Step (input events, steps, routines) rather than between two frames.
    bool stepping() const { return stepping_; }
    // Handling the queued input events at the start of a frame.
    bool handling_input() const { return handling_input_; }

    // One frame of `realSeconds`; `render` runs just before the end-of-frame routines.
    void Step(float realSeconds, const std::function<void()>& render = nullptr);
    // Input events are handled at the start of the next frame, in order.
    void PostInput(std::function<void()> event);
    bool HasQueuedInput() const { return !input_.empty(); }
    // Handles the queued input events now, without a frame (a paused replay's controls).
    void HandleInput();

    // Live root objects in creation order.
    std::vector<GameObject*> Roots() const;
    // An active live object by name, or by path from a root "a/b/c".
    GameObject* Find(std::string_view path) const;
    // Live components of type T in creation order. The world keeps a list per type asked for,
    // so a search costs the matches, not every component.
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : OfType(typeid(T), &IsA<T>))
            if (!c->IsDestroying() && (includeInactive || c->gameObject()->activeInHierarchy())) return As<T>(c);
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : OfType(typeid(T), &IsA<T>))
            if (!c->IsDestroying() && (includeInactive || c->gameObject()->activeInHierarchy())) out.push_back(As<T>(c));
        return out;
    }
    // The same components one by one, without making a list; `f` must not add any of type T.
    template <class T, class F>
    void ForEachObjectOfType(F&& f, bool includeInactive = false) const {
        for (Component* c : OfType(typeid(T), &IsA<T>))
            if (!c->IsDestroying() && (includeInactive || c->gameObject()->activeInHierarchy())) f(As<T>(c));
    }
    size_t ObjectCount() const { return objects_.size(); }
    size_t RoutineCount() const { return routines_.size(); }

private:
    friend class GameObject;
    friend class Component;

    struct RoutineRecord {
        RoutineHandle id;
        Component* owner;
        std::shared_ptr<internal::LiveToken> owner_token;
        Routine routine;
    };
    struct DelayedDestroy {
        Ref<GameObject> target;
        double at;
    };

    // The components of one type (and its subclasses), in creation order, kept up to date.
    struct TypeList {
        bool (*is_a)(const Component*);
        std::unordered_map<const std::type_info*, bool> by_class;  // is_a's answer per class
        std::vector<Component*> members;
        bool Admits(const Component* c);
    };
    template <class T>
    static bool IsA(const Component* c) { return dynamic_cast<const T*>(c) != nullptr; }
    template <class T>
    static T* As(Component* c) {
        // Components derive from Component without virtual bases; interfaces need the real cast.
        if constexpr (std::is_base_of_v<Component, T>)
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }
    const std::vector<Component*>& OfType(const std::type_info& type, bool (*is_a)(const Component*)) const;

    // The current world, and its time for Time's readers.
    static void MakeCurrent(World* world);
    GameObject* NewObject(std::string name, bool isTemplate);
    // The name of a copy, in the buffer of a freed object's long name when there is one: a
    // shell's name ("GatlingTower1_shell") is too long to sit inside the string itself.
    std::string CopyName(const std::string& name);
    // Buffers are made kNameBatch or more at a time, with room for kNameRoom characters; freed
    // objects' buffers are kept, up to kSpareNames or as many as have been made.
    static constexpr size_t kShortName = 15, kSpareNames = 256, kNameBatch = 16, kNameRoom = 31;
    PoolVector<std::string> spare_names_;
    size_t names_made_ = 0;
    GameObject* InstantiateAt(const GameObject* original, Transform* parent, const Vector3* localPosition,
                              const Quaternion* localRotation);
    GameObject* CopyTree(const GameObject* src, Transform* parent, bool isTemplate, Remapper& map,
                         PoolVector<GameObject*>& made);
    void Register(Component* c);
    void Wake(Component* c);
    void Enable(Component* c);
    void Disable(Component* c);
    void ActivationChanged(GameObject* obj, bool wasActive);
    void MarkDestroy(GameObject* obj);
    void MarkTreeDestroying(GameObject* obj);
    void FreeDestroyed();
    // Takes `doomed` (in creation order) out of `list` (in creation order).
    static void EraseDoomed(std::vector<Component*>& list, const std::vector<Component*>& doomed);
    void FreeObject(GameObject* obj);
    void ReplaceScene();

    RoutineHandle StartRoutine(Component* owner, Routine routine);
    void StopRoutine(RoutineHandle id);
    void StopRoutinesOf(const Component* owner);
    bool RoutineReady(RoutineRecord& r, bool endOfFrame);
    void NoteWait(Routine& r);
    void RunRoutines(bool endOfFrame);

    World* previous_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> objects_;
    // Live components in no order (one that goes is replaced by the last), so freeing an old
    // one does not move every one made after it; what needs creation order sorts by order_.
    std::vector<Component*> components_;
    // Those of components_ that may have a FixedUpdate, Update and LateUpdate of their own, in
    // the same order; a component leaves a list once it shows it has no such step. One found
    // inactive or disabled leaves it too, when that pass ends, and comes back when it is
    // activated or enabled, so a frame does not look at every hidden object's components.
    struct StepList {
        uint8_t bit;                         // Component::kIdle... of this step
        std::vector<Component*> members;     // creation order
        std::vector<Component*> returning;   // activated or enabled since they left, any order
    };
    StepList fixed_steppers_{Component::kIdleFixedUpdate, {}, {}};
    StepList updaters_{Component::kIdleUpdate, {}, {}};
    StepList late_updaters_{Component::kIdleLateUpdate, {}, {}};
    template <class Call>
    void RunStep(StepList& list, Call call);
    // Takes `leavers` (met by the pass in creation order: found idle, or inactive and not
    // activated since) out of the list and merges those coming back into it, in order.
    static void Settle(StepList& list, std::vector<Component*>& leavers);
    // Puts a component that may step again (activated or enabled) back into the lists it left.
    // One coming back into the list of the pass that is running steps in that pass if the pass
    // has not reached it yet, as it would have had it never left.
    void Return(Component* c);
    // Whether a was registered after b: the order of the heaps of components to start or step.
    static bool Later(const Component* a, const Component* b) { return a->order_ > b->order_; }
    static bool ByOrder(const Component* a, const Component* b) { return a->order_ < b->order_; }
    StepList* running_ = nullptr;  // the list whose pass is running
    uint64_t pass_cursor_ = 0;     // creation order of the component that pass reached
    uint64_t pass_bound_ = 0;      // components from this order on were made during the pass
    std::vector<Component*> joiners_;  // heap by creation order: back into the running pass
    std::vector<Component*> leavers_;  // those the running pass found idle or inactive
    mutable std::unordered_map<const std::type_info*, TypeList> type_lists_;
    // Components whose Start is due to be looked at: those registered since the last frame, and
    // those found asleep, inactive or disabled that have been woken, enabled or activated since
    // (Touch). A component that waits is in no list until it is touched, so a frame costs the
    // components that may start, not every one that waits.
    std::vector<Component*> pending_start_, touched_, start_heap_;
    uint64_t next_order_ = 1;
    void Touch(Component* c);
    void RunStarts();
    // Frame steps known to be the base versions for every component of a class (learnt from
    // one of them), so the rest of that class need not wait in the lists to show it.
    std::unordered_map<const std::type_info*, uint8_t> idle_by_class_;
    uint64_t idle_learnt_ = 0;  // bumped whenever idle_by_class_ learns a step
    // Per step (fixed, update, late): idle_learnt_ when the list's components that never
    // stepped were last looked up; no use looking again until something new is learnt.
    uint64_t idle_looked_[3] = {~0ull, ~0ull, ~0ull};
    // Moved out whole by every FreeDestroyed, so their growth again comes from the pool.
    PoolVector<std::unique_ptr<Component>> detached_components_;
    PoolVector<GameObject*> destroy_queue_;
    std::vector<Component*> doomed_list_;  // kept for its capacity
    PoolVector<GameObject*> doomed_objects_, doomed_tree_;  // FreeDestroyed's, kept likewise
    std::vector<DelayedDestroy> delayed_destroys_;
    bool components_dirty_ = false;
    std::vector<RoutineRecord> routines_;
    RoutineHandle next_routine_ = 1;
    std::vector<std::function<void()>> input_;
    std::map<std::string, std::function<void(World&)>> scenes_;
    std::string active_scene_;
    std::string pending_scene_;
    double fixed_accumulator_ = 0;
    bool drawn_ = true;
    int64_t frames_rendered_ = 0;
    bool stepping_ = false;
    bool handling_input_ = false;
    bool running_routines_ = false;
};

// Free helpers that act on the current World, for code that reads like game code.
GameObject* Instantiate(const GameObject* original, Transform* parent, Vector3 localPosition);
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
void Destroy(GameObject* obj, float delay = 0);
void Destroy(Component* component);

}  // namespace td
