/*
 * Keeps the game objects and their components and drives them frame by frame. A component is
 * registered, woken, enabled and started, then gets its steps from lists kept in creation order;
 * Step runs all this in a fixed sequence and frees destroyed objects last. Destroying has two
 * halves: marking sets flags and queues the object, and FreeDestroyed later runs the callbacks,
 * clears the lists and releases memory. The number in order_ ties the parts together, since
 * searches, merges and mid-pass joins all compare it. Callbacks may create, wake or destroy
 * others, so most loops here work on a list set aside beforehand or re-read sizes.
 */
#include "engine/World.h"

#include "engine/Log.h"

#include <algorithm>
#include <cassert>

namespace td {

namespace {
// What Current returns and the free functions at the end act on. Worlds can nest: each keeps the
// one it replaced in previous_ and puts it back when destroyed.
World* g_current = nullptr;
// Bounds the fixed steps one Step may run. With a fixed_delta of 0.02, that is at most 0.4 seconds
// of simulation per frame.
constexpr int kMaxFixedStepsPerFrame = 20;

// Pre-order walk of a subtree.
void CollectTree(GameObject* obj, PoolVector<GameObject*>& out) {
    // The parent goes in before its children, so FreeDestroyed calls OnDestroy from the top down.
    // The walk appends to out, so the caller clears it first.
    out.push_back(obj);
    for (Transform* c : obj->transform()->children()) CollectTree(c->gameObject(), out);
}
}  // namespace

// The initializer reads g_current before the body replaces it; the other way round, previous_
// would point at this world itself.
World::World() : previous_(g_current) { MakeCurrent(this); }

// The world pointer and the clock pointer change together here, so the shared clock belongs to the
// current world, or is null when there is none.
void World::MakeCurrent(World* world) {
    g_current = world;
    internal::current_time = world ? &world->time : nullptr;
}

World::~World() {
    // Tear down: every object goes, with its OnDestroy, so services let go of their instances.
    std::vector<GameObject*> roots;
    // Roots are enough, because marking a root marks its whole subtree.
    for (auto& o : objects_)
        if (!o->transform()->parent()) roots.push_back(o.get());
    for (GameObject* r : roots) MarkDestroy(r);
    // Runs in the destructor body, while the members that an OnDestroy may use through this world
    // still exist.
    FreeDestroyed();
    routines_.clear();
    // A world that is not the current one leaves the pointer as it is.
    if (g_current == this) MakeCurrent(previous_);
}

World& World::Current() {
    // Calling this with no world is a caller's error; HasCurrent answers the question without
    // asserting.
    assert(g_current && "no World exists");
    return *g_current;
}

bool World::HasCurrent() { return g_current != nullptr; }

GameObject* World::NewObject(std::string name, bool isTemplate) {
    auto obj = std::unique_ptr<GameObject>(new GameObject(this, std::move(name), isTemplate));
    // The object remembers its slot so that FreeObject can remove it without a search. The
    // returned pointer survives growth of the vector, since only the unique_ptrs move.
    obj->world_index_ = objects_.size();
    objects_.push_back(std::move(obj));
    return objects_.back().get();
}

// Copies a name, taking the buffer for a long one from spare_names_, which FreeObject refills.
// This spares an allocation when long-named objects come and go.
std::string World::CopyName(const std::string& name) {
    if (name.size() <= kShortName) return name;
    if (spare_names_.empty()) {
        // Out of buffers: a batch of them, half as many again as have been made, so that a board
        // whose long-named objects only waver around their busiest moment finds one here.
        const size_t n = std::max(kNameBatch, names_made_ / 2);
        // After 200 buffers made, the next batch is 100, or kNameBatch if that is larger. Each has
        // room for at least the name in hand.
        for (size_t i = 0; i < n; ++i) spare_names_.emplace_back().reserve(std::max(name.size(), kNameRoom));
        names_made_ += n;
    }
    std::string copy = std::move(spare_names_.back());
    spare_names_.pop_back();
    // Copies into the buffer's existing room; a name longer than that room makes the string grow.
    copy.assign(name);
    return copy;
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
    // A child made under an object that is not live becomes a template as well, so one tree does
    // not mix the two.
    bool isTemplate = parent && !parent->gameObject()->live();
    GameObject* obj = NewObject(std::move(name), isTemplate);
    if (parent) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
        obj->RefreshActivity();
    }
    return obj;
}

GameObject* World::CreateTemplate(std::string name) { return NewObject(std::move(name), true); }

// Copies the subtree's data without running Awake or OnEnable. It notes each pair of original and
// copy in map and lists the new objects in made, both of which InstantiateAt needs afterwards.
GameObject* World::CopyTree(const GameObject* src, Transform* parent, bool isTemplate, Remapper& map,
                            PoolVector<GameObject*>& made) {
    GameObject* obj = NewObject(CopyName(src->name), isTemplate);
    obj->tag = src->tag;
    obj->layer = src->layer;
    // Written straight to the field, so no activation callbacks run on a half-built tree.
    obj->active_self_ = src->active_self_;
    obj->transform_.local_position_ = src->transform_.local_position_;
    obj->transform_.local_rotation_ = src->transform_.local_rotation_;
    obj->transform_.local_scale_ = src->transform_.local_scale_;
    if (parent) {
        obj->transform_.parent_ = parent;
        parent->children_.push_back(&obj->transform_);
    }
    // The parent's copy is finished before its children are made, so its value can be relied on.
    // An active child under an inactive parent comes out inactive.
    obj->active_in_hierarchy_ = obj->active_self_ && (!parent || parent->gameObject()->active_in_hierarchy_);
    map.Add(src, obj);
    for (auto& c : src->components_) {
        auto copy = c->Clone();
        // The clone is pointed at its new object; the other references in it wait for Remap.
        copy->game_object_ = obj;
        map.Add(c.get(), copy.get());
        obj->components_.push_back(std::move(copy));
    }
    // Recorded before the recursion, so made lists parents ahead of children. InstantiateAt relies
    // on that for its waking order.
    made.push_back(obj);
    for (Transform* child : src->transform_.children_) CopyTree(child->gameObject(), &obj->transform_, isTemplate, map, made);
    return obj;
}

// Works in stages over the whole tree: copy, place, remap, register, then wake. Each stage
// finishes for every object before the next starts, so an Awake meets a complete tree.
GameObject* World::InstantiateAt(const GameObject* original, Transform* parent, const Vector3* localPosition,
                                 const Quaternion* localRotation) {
    if (!original) return nullptr;
    bool isTemplate = parent && !parent->gameObject()->live();
    Remapper map;
    PoolVector<GameObject*> made;
    GameObject* root = CopyTree(original, parent, isTemplate, map, made);
    // Placed before Awake so the copy's on-creation step sees where it stands.
    if (localPosition) root->transform_.SetLocalPosition(*localPosition);
    if (localRotation) root->transform_.SetLocalRotation(*localRotation);
    // Waits until the whole tree is copied, because a component may refer to an object that comes
    // later in the walk and is not in map before then.
    for (GameObject* o : made)
        for (auto& c : o->components_) c->Remap(map);
    // Copies under a template stop here: they are neither registered nor woken, and so get no
    // Start and no steps.
    if (!isTemplate) {
        // All are registered before the first Awake, so an Awake that asks OfType also finds
        // components further down the tree.
        for (GameObject* o : made)
            for (auto& c : o->components_) Register(c.get());
        // Parents before children; an object destroyed by an earlier Awake wakes no further.
        for (GameObject* o : made) {
            // An index and a fresh size at each turn, because an Awake may add components to this
            // object and so move the vector's storage.
            for (size_t i = 0; i < o->components_.size(); ++i) {
                if (o->IsDestroying()) break;
                Component* c = o->components_[i].get();
                // Wake comes first, since Enable calls OnEnable only on a component that has been
                // awoken.
                Wake(c);
                Enable(c);
            }
        }
    }
    return root;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, Vector3 localPosition) {
    return InstantiateAt(original, parent, &localPosition, nullptr);
}

GameObject* World::Instantiate(const GameObject* original, Vector3 worldPosition, const Quaternion& rotation,
                               Transform* parent) {
    // The pose is given in world space but stored relative to the parent, so it is converted
    // first. Under a parent turned 90 degrees, a wanted 120 degrees about the same axis becomes a
    // local 30.
    Vector3 lp = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
    Quaternion lr = parent ? glm::normalize(Quat::Inverse(parent->rotation()) * rotation) : rotation;
    return InstantiateAt(original, parent, &lp, &lr);
}

// Asks is_a once per concrete class and remembers the answer in this list, so later instances of
// that class cost a lookup.
bool World::TypeList::Admits(const Component* c) {
    auto [it, fresh] = by_class.try_emplace(&typeid(*c), false);
    if (fresh) it->second = is_a(c);
    return it->second;
}

// Builds the list for a type at the first request; from then on Register adds to it and
// FreeDestroyed removes from it. The reference is to the list itself, so creating or freeing
// components while looping over it changes what the loop sees.
const std::vector<Component*>& World::OfType(const std::type_info& type, bool (*is_a)(const Component*)) const {
    auto [it, fresh] = type_lists_.try_emplace(&type);
    TypeList& list = it->second;
    if (fresh) {
        list.is_a = is_a;
        for (Component* c : components_)
            if (list.Admits(c)) list.members.push_back(c);
        // components_ is not in creation order once something has been freed, because the last
        // entry is moved into the hole.
        std::sort(list.members.begin(), list.members.end(), ByOrder);
    }
    return list.members;
}

void World::Register(Component* c) {
    // The slot in components_, which lets FreeDestroyed find and remove the component without a
    // search.
    c->registry_index_ = components_.size();
    components_.push_back(c);
    for (auto& [type, list] : type_lists_)
        if (list.Admits(c)) list.members.push_back(c);
    // The new number is higher than those given before, so adding at the end keeps the type and
    // step lists sorted.
    c->order_ = next_order_++;
    c->start_wait_ = Component::StartWait::Queued;
    pending_start_.push_back(c);
    // In a world that is not drawn, a presentation-only component still gets its Start and its
    // place in the type lists, but no steps until SetDrawn brings it in.
    if (!drawn_ && c->PresentationOnly()) return;
    // A class already found to lack a step passes that on to new instances, which then stay out of
    // that list.
    if (auto known = idle_by_class_.find(&typeid(*c)); known != idle_by_class_.end()) c->idle_steps_ = known->second;
    for (StepList* list : {&fixed_steppers_, &updaters_, &late_updaters_}) {
        if (c->idle_steps_ & list->bit) continue;
        list->members.push_back(c);
        c->listed_ |= list->bit;
    }
}

// Rebuilds the three step lists from scratch, so the flags in listed_ and parked_ and the
// components waiting to return are reset with them. Inactive components are listed too; the next
// pass parks them again.
void World::SetDrawn(bool drawn) {
    if (drawn_ == drawn) return;
    drawn_ = drawn;
    // The step lists are the components, in creation order, that may still have each step.
    for (StepList* list : {&fixed_steppers_, &updaters_, &late_updaters_}) {
        list->members.clear();
        list->returning.clear();
        for (Component* c : components_) {
            c->listed_ &= static_cast<uint8_t>(~list->bit);
            c->parked_ &= static_cast<uint8_t>(~list->bit);
            if (!(c->idle_steps_ & list->bit) && (drawn_ || !c->PresentationOnly())) {
                list->members.push_back(c);
                c->listed_ |= list->bit;
            }
        }
        std::sort(list->members.begin(), list->members.end(), ByOrder);
    }
}

// Puts a component back into the step lists it left while disabled or inactive. It goes into
// returning and not into members, because a pass may be walking members right now.
void World::Return(Component* c) {
    if (!c->enabled_ || !c->game_object_->active_in_hierarchy_) return;
    if (!drawn_ && c->PresentationOnly()) return;
    for (StepList* list : {&fixed_steppers_, &updaters_, &late_updaters_}) {
        const uint8_t bit = list->bit;
        if (c->idle_steps_ & bit) continue;
        // Parked earlier in the running pass and not yet removed. Clearing the flag is enough, as
        // Settle then leaves it where it is.
        if (c->parked_ & bit) {
            c->parked_ &= static_cast<uint8_t>(~bit);  // left in this pass, and still in the list
            continue;
        }
        // The flag covers both members and returning, so a component is not added twice.
        if (c->listed_ & bit) continue;
        c->listed_ |= bit;
        list->returning.push_back(c);
        // Joins the running pass if its turn is still to come. With the pass at order 10 and a
        // bound of 50, a component of order 30 is stepped now, while one of order 5 waits for the
        // next pass.
        if (list == running_ && c->order_ > pass_cursor_ && c->order_ < pass_bound_) {
            joiners_.push_back(c);
            std::push_heap(joiners_.begin(), joiners_.end(), Later);
        }
    }
}

// Applies what a pass left pending: leavers are taken out and returners merged in, with members
// sorted throughout. Leavers must arrive in creation order, as EraseDoomed searches forward only.
void World::Settle(StepList& list, std::vector<Component*>& leavers) {
    const uint8_t bit = list.bit;
    auto leaves = [bit](const Component* c) { return ((c->idle_steps_ | c->parked_) & bit) != 0; };
    auto unlist = [bit](Component* c) {
        c->listed_ &= static_cast<uint8_t>(~bit);
        c->parked_ &= static_cast<uint8_t>(~bit);
    };
    // Those on their way back that left again (stepped in the pass and found idle or inactive).
    size_t kept = 0;
    for (Component* c : list.returning) {
        if (leaves(c))
            unlist(c);
        else
            list.returning[kept++] = c;
    }
    list.returning.resize(kept);
    // The members that left, as the pass met them (in creation order), unless they came back.
    kept = 0;
    for (Component* c : leavers) {
        // Skips those the loop above has already unlisted, which are not in members, and those
        // whose parking was undone by Return.
        if (!(c->listed_ & bit) || !leaves(c)) continue;
        unlist(c);
        leavers[kept++] = c;
    }
    leavers.resize(kept);
    EraseDoomed(list.members, leavers);
    leavers.clear();
    if (list.returning.empty()) return;
    std::sort(list.returning.begin(), list.returning.end(), ByOrder);
    // Merged in from the back, the larger order first, so nothing is overwritten unread.
    std::vector<Component*>& m = list.members;
    size_t from = m.size(), back = list.returning.size();
    m.resize(from + back);
    // Members 2, 5, 9 and returners 4, 7: 9 moves to the last slot, then 7, 5 and 4 fill in before
    // it, and 2 is already in place. Once no returners are left, the remaining members need no
    // move.
    for (size_t to = m.size(); back > 0;) {
        if (from > 0 && m[from - 1]->order_ > list.returning[back - 1]->order_)
            m[--to] = m[--from];
        else
            m[--to] = list.returning[--back];
    }
    list.returning.clear();
}

// Gives a component that RunStarts found not ready another look. Only the Waiting state passes,
// and it changes at once, so touched_ gets no duplicates.
void World::Touch(Component* c) {
    if (c->start_wait_ != Component::StartWait::Waiting) return;
    c->start_wait_ = Component::StartWait::Queued;
    touched_.push_back(c);
}

void World::Wake(Component* c) {
    Touch(c);
    if (c->awoken_ || c->IsDestroying()) return;
    GameObject* o = c->game_object_;
    // Asks about the object's activity but not whether the component is enabled, so a disabled
    // component on an active object still gets Awake.
    if (!o->live() || !o->activeInHierarchy()) return;
    // Set before the call, so an Awake that leads back here does not run a second time.
    c->awoken_ = true;
    c->Awake();
}

void World::Enable(Component* c) {
    Touch(c);
    Return(c);
    if (c->on_enable_called_ || !c->awoken_ || c->IsDestroying()) return;
    if (!c->isActiveAndEnabled()) return;
    // Pairs each OnEnable with one OnDisable. It is set before the callback, so a nested call ends
    // at the check above.
    c->on_enable_called_ = true;
    c->OnEnable();
}

void World::Disable(Component* c) {
    // Lets callers use this on any component; one whose OnEnable has not run gets no OnDisable.
    if (!c->on_enable_called_) return;
    c->on_enable_called_ = false;
    c->OnDisable();
}

void World::ActivationChanged(GameObject* obj, bool wasActive) {
    bool now = obj->activeInHierarchy();
    // Switching an object under an inactive parent changes nothing in the hierarchy, so no
    // callbacks are due.
    if (now == wasActive) return;
    // The affected objects are gathered before any callback runs, because a callback may rearrange
    // the children being walked.
    PoolVector<GameObject*> tree;
    // Descendants that are inactive themselves do not change.
    PoolVector<GameObject*> stack{obj};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        if (o != obj && !o->active_self_) continue;
        tree.push_back(o);
        auto& ch = o->transform_.children_;
        // Pushed in reverse so that the first child comes off the stack first: for children A and
        // B, B is pushed, then A, and A is visited with its subtree before B.
        for (auto it = ch.rbegin(); it != ch.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    for (GameObject* o : tree) {
        for (size_t i = 0; i < o->components_.size(); ++i) {
            Component* c = o->components_[i].get();
            if (now) {
                Wake(c);
                Enable(c);
            } else {
                Disable(c);
                // Deactivation ends the routines for good; activating the object again does not
                // resume them.
                StopRoutinesOf(c);
            }
        }
    }
}

void World::Destroy(GameObject* obj, float delay) {
    if (!obj) return;
    if (delay > 0) {
        // Held by Ref, so an object that goes earlier simply empties the entry. The delay counts
        // scaled game time: 2 seconds at a scale of 0.5 take about 4 real ones.
        delayed_destroys_.push_back({Ref<GameObject>(obj), time.time + delay});
        return;
    }
    MarkDestroy(obj);
}

// Sets flags only. They cover the whole subtree at once, so code running before the actual freeing
// can already tell these objects are going.
void World::MarkTreeDestroying(GameObject* obj) {
    obj->destroying_ = true;
    for (auto& c : obj->components_) c->destroying_ = true;
    for (Transform* child : obj->transform_.children_) MarkTreeDestroying(child->gameObject());
}

void World::MarkDestroy(GameObject* obj) {
    // An object is queued at most once, and one whose ancestor is already marked is not queued at
    // all.
    if (obj->destroying_) return;
    MarkTreeDestroying(obj);
    destroy_queue_.push_back(obj);
}

void World::Destroy(Component* component) {
    if (!component || component->destroying_) return;
    component->destroying_ = true;
    GameObject* o = component->game_object_;
    auto& list = o->components_;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            // The object loses the component at once, but it stays alive here until FreeDestroyed
            // has run its OnDisable and OnDestroy.
            detached_components_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
    }
}

// Also frees whatever else is queued at this moment, as well as delayed objects whose time has
// come.
void World::DestroyImmediate(GameObject* obj) {
    if (!obj) return;
    MarkDestroy(obj);
    FreeDestroyed();
}

void World::DontDestroyOnLoad(GameObject* obj) {
    if (!obj) return;
    // The flag goes on the root, because ReplaceScene looks at roots and spares or destroys whole
    // trees.
    obj->transform_.root()->gameObject()->dont_destroy_on_load_ = true;
}

// Marks delayed objects that are due, runs the callbacks until no more are queued, removes the
// doomed from every list that holds them, and only then releases memory. That order keeps pointers
// from outliving their components.
void World::FreeDestroyed() {
    for (size_t i = 0; i < delayed_destroys_.size();) {
        auto& d = delayed_destroys_[i];
        if (!d.target) {
            delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<long>(i));
        } else if (time.time >= d.at) {
            // Taken out first, because the erase ends the life of the entry that d refers to.
            GameObject* target = d.target.get();
            delayed_destroys_.erase(delayed_destroys_.begin() + static_cast<long>(i));
            MarkDestroy(target);
        } else {
            ++i;
        }
    }
    // The lists of the last call, for their room; one made from an OnDestroy below finds none.
    PoolVector<GameObject*> doomed = std::move(doomed_objects_), tree = std::move(doomed_tree_);
    doomed.clear();
    tree.clear();
    // Gives the working lists back for the next call, unless a nested call has already left larger
    // ones.
    auto keep = [this, &doomed, &tree] {
        if (doomed.capacity() > doomed_objects_.capacity()) doomed_objects_ = std::move(doomed);
        if (tree.capacity() > doomed_tree_.capacity()) doomed_tree_ = std::move(tree);
    };
    PoolVector<std::unique_ptr<Component>> doomed_components;
    // OnDestroy may destroy more; keep going until nothing is left.
    while (!destroy_queue_.empty() || !detached_components_.empty()) {
        // The queues are moved aside because an OnDestroy may add to them; additions are handled
        // in the next round.
        auto queue = std::move(destroy_queue_);
        destroy_queue_.clear();
        auto detached = std::move(detached_components_);
        detached_components_.clear();
        for (auto& c : detached) {
            // OnDisable comes before OnDestroy, and a component that was never awoken gets
            // neither.
            Disable(c.get());
            if (c->awoken_) c->OnDestroy();
            // Kept alive until the lists below have been cleared, since they still hold raw
            // pointers to it.
            doomed_components.push_back(std::move(c));
        }
        for (GameObject* root : queue) {
            tree.clear();
            CollectTree(root, tree);
            for (GameObject* o : tree) {
                for (size_t i = 0; i < o->components_.size(); ++i) {
                    Component* c = o->components_[i].get();
                    Disable(c);
                    if (c->awoken_) c->OnDestroy();
                }
            }
            // If a child was queued before its parent in the same round, detaching it here keeps
            // it out of the parent's walk, so it is not destroyed twice.
            root->transform_.Detach();
            doomed.insert(doomed.end(), tree.begin(), tree.end());
        }
    }
    if (doomed.empty() && doomed_components.empty()) return keep();
    // The lists are in creation order, so the doomed are found by search and the lists closed
    // up behind them, instead of every live component being looked at.
    std::vector<Component*>& going = doomed_list_;
    going.clear();
    for (GameObject* o : doomed)
        for (auto& c : o->components_) going.push_back(c.get());
    for (auto& c : doomed_components) going.push_back(c.get());
    std::sort(going.begin(), going.end(), ByOrder);
    for (Component* c : going) {
        // A template's components were never registered.
        const size_t i = c->registry_index_;
        if (i >= components_.size() || components_[i] != c) continue;
        // The last entry fills the hole: removing B from A, B, C, D leaves A, D, C, and D learns
        // its new index.
        components_[i] = components_.back();
        components_[i]->registry_index_ = i;
        components_.pop_back();
    }
    for (StepList* list : {&fixed_steppers_, &updaters_, &late_updaters_}) EraseDoomed(list->members, going);
    for (auto& [type, list] : type_lists_) EraseDoomed(list.members, going);
    // Some of the lists below are not sorted, so they are filtered by flag instead of searched.
    auto gone = [](Component* c) { return c->destroying_; };
    for (auto* list : {&pending_start_, &touched_, &fixed_steppers_.returning, &updaters_.returning, &late_updaters_.returning,
                       &leavers_, &joiners_})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
    // Freed in the middle of a pass (DestroyImmediate in a step): the joiners stay a heap.
    std::make_heap(joiners_.begin(), joiners_.end(), Later);
    for (auto& r : routines_)
        if (r.owner && r.owner->destroying_) r.owner = nullptr;
    // While routines are being resumed their list is compacted by RunRoutines itself.
    if (!running_routines_) {
        // A null owner marks a finished routine. Erasing during RunRoutines would shift the
        // entries under its index.
        routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineRecord& r) { return !r.owner; }),
                        routines_.end());
    }
    doomed_components.clear();
    for (GameObject* o : doomed) FreeObject(o);
    keep();
}

// Removes the doomed from a list in one forward sweep; both must be in creation order. Doomed that
// are not in the list are passed over.
void World::EraseDoomed(std::vector<Component*>& list, const std::vector<Component*>& doomed) {
    auto before = [](const Component* c, uint64_t order) { return c->order_ < order; };
    auto from = list.begin();
    auto write = list.end();  // the first hole, once there is one
    for (Component* d : doomed) {
        auto it = std::lower_bound(from, list.end(), d->order_, before);
        // Later doomed have higher orders still, so none of them can be in the list.
        if (it == list.end()) break;
        if (*it != d) continue;  // not a member of this list
        // Closes the gap between two holes. Removing 2 and 5 from 1 to 6: the first hole is at 2,
        // then 3 and 4 move down over it, and after the loop 6 follows, giving 1, 3, 4, 6.
        write = write == list.end() ? it : std::move(from, it, write);
        from = it + 1;
    }
    if (write == list.end()) return;
    list.erase(std::move(from, list.end(), write), list.end());
}

void World::FreeObject(GameObject* obj) {
    // Long-name buffers are kept for CopyName, up to a limit that grows with the number made.
    if (obj->name.capacity() > kShortName && spare_names_.size() < std::max(kSpareNames, names_made_))
        spare_names_.push_back(std::move(obj->name));
    size_t idx = obj->world_index_;
    assert(objects_[idx].get() == obj);
    // The last object takes the freed slot, so objects_ is not in creation order. Roots and Find
    // compare instance IDs for that reason.
    if (idx != objects_.size() - 1) {
        std::swap(objects_[idx], objects_.back());
        objects_[idx]->world_index_ = idx;
    }
    objects_.pop_back();
}

void World::RegisterScene(const std::string& name, std::function<void(World&)> builder) {
    scenes_[name] = std::move(builder);
}

// Only notes the request; the swap happens at the start of the next Step, so the caller's objects
// last out this frame. A later request replaces an earlier one.
bool World::LoadScene(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Line("unknown scene \"" + name + "\"");
        return false;
    }
    pending_scene_ = name;
    return true;
}

// Swaps at once, so pointers into the old scene may be dead when this returns.
bool World::LoadSceneNow(const std::string& name) {
    if (!scenes_.count(name)) {
        Log::Line("unknown scene \"" + name + "\"");
        return false;
    }
    pending_scene_ = name;
    ReplaceScene();
    return true;
}

void World::ReplaceScene() {
    // Taken out before anything runs, so a LoadScene from an OnDestroy or from the builder stays
    // pending for the next Step.
    std::string name = std::move(pending_scene_);
    pending_scene_.clear();
    for (auto& o : objects_) {
        GameObject* g = o.get();
        if (!g->transform_.parent_ && !g->dont_destroy_on_load_) MarkDestroy(g);
    }
    // The old scene's OnDestroy calls finish before the builder runs, and active_scene_ still
    // holds the old name during them.
    FreeDestroyed();
    active_scene_ = name;
    scenes_[name](*this);
}

void World::PostInput(std::function<void()> event) { input_.push_back(std::move(event)); }

void World::HandleInput() {
    // Moved aside so that an event posted by another event waits for the next call.
    auto events = std::move(input_);
    input_.clear();
    handling_input_ = true;
    for (auto& e : events) e();
    handling_input_ = false;
}

// Live roots that are not being destroyed, inactive ones included, sorted by instance ID for a
// stable order.
std::vector<GameObject*> World::Roots() const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (o->live() && !o->transform_.parent_ && !o->destroying_) out.push_back(o.get());
    std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

// A single name is looked up among all active live objects, at any depth; a path with a slash
// starts from a root.
GameObject* World::Find(std::string_view path) const {
    if (path.empty()) return nullptr;
    // For a single name the leading slash makes no difference: "/Board" and "Board" search alike.
    if (path.front() == '/') path.remove_prefix(1);
    size_t slash = path.find('/');
    GameObject* best = nullptr;
    if (slash == std::string_view::npos) {
        for (auto& o : objects_) {
            GameObject* g = o.get();
            if (g->live() && !g->destroying_ && g->name == path && g->activeInHierarchy() &&
                (!best || g->GetInstanceID() < best->GetInstanceID()))
                best = g;
        }
        return best;
    }
    // "Board/Row/Cell" splits into the root name "Board" and "Row/Cell", which is searched below
    // it. If one root of that name lacks the rest, the next is tried.
    std::string_view first = path.substr(0, slash), rest = path.substr(slash + 1);
    for (GameObject* r : Roots()) {
        if (r->name != first || !r->activeInHierarchy()) continue;
        if (Transform* t = r->transform()->Find(rest))
            if (t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
}

// Runs the routine at once up to its first wait and stores it only if it has more to do. A return
// of 0 means nothing was stored: the routine was refused or has already ended.
RoutineHandle World::StartRoutine(Component* owner, Routine routine) {
    if (!routine.valid() || !owner->game_object_->live() || !owner->game_object_->activeInHierarchy() ||
        owner->IsDestroying())
        return 0;
    if (routine.Resume()) return 0;  // ended before its first wait
    NoteWait(routine);
    RoutineHandle id = next_routine_++;
    // The token lets RunRoutines learn that the owner has been freed without touching the owner
    // itself.
    routines_.push_back({id, owner, owner->Token(), std::move(routine)});
    return id;
}

// Only clears the owner; the record is erased later, so a routine may stop itself or others while
// RunRoutines walks the list.
void World::StopRoutine(RoutineHandle id) {
    for (auto& r : routines_)
        if (r.id == id) r.owner = nullptr;
}

void World::StopRoutinesOf(const Component* owner) {
    for (auto& r : routines_)
        if (r.owner == owner) r.owner = nullptr;
}

void World::NoteWait(Routine& r) {
    Routine::Wait& w = r.CurrentWait();
    // A wait is stamped once, so looking at it again does not push its deadline back. A wait of
    // 1.5 seconds noted at time 10 ends at 11.5.
    if (!w.fresh) return;
    w.fresh = false;
    w.frame = time.frame;
    if (w.kind == WaitKind::Seconds) w.until = time.time + w.amount;
    if (w.kind == WaitKind::Realtime) w.until = time.realtime + w.amount;
}

// Decides whether a wait is over. The frame comparison makes even a wait of 0 seconds last until
// the next frame, whereas an EndOfFrame wait can end in the frame it began.
bool World::RoutineReady(RoutineRecord& r, bool endOfFrame) {
    Routine::Wait& w = r.routine.CurrentWait();
    switch (w.kind) {
        case WaitKind::EndOfFrame: return endOfFrame;
        case WaitKind::None: return !endOfFrame;
        case WaitKind::NextFrame: return !endOfFrame && time.frame > w.frame;
        case WaitKind::Seconds: return !endOfFrame && time.frame > w.frame && time.time >= w.until;
        case WaitKind::Realtime: return !endOfFrame && time.frame > w.frame && time.realtime >= w.until;
        // An Until wait without a predicate counts as fulfilled from the next frame on.
        case WaitKind::Until: return !endOfFrame && time.frame > w.frame && (!w.predicate || w.predicate());
        case WaitKind::Child: return false;
    }
    return false;
}

void World::RunRoutines(bool endOfFrame) {
    running_routines_ = true;
    // Fixed before the loop, so routines started by a resumed one, which have already run to their
    // first wait, are not resumed in this pass.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* owner = routines_[i].owner;
        // The order of tests matters: the token must show that the owner still exists before the
        // owner is asked anything.
        if (!owner || !routines_[i].owner_token->object || owner->IsDestroying()) {
            routines_[i].owner = nullptr;
            continue;
        }
        // An inactive owner's routine is passed over but keeps its place.
        if (!owner->game_object_->activeInHierarchy()) continue;
        if (!RoutineReady(routines_[i], endOfFrame)) continue;
        // Resuming may start routines (growing the vector), so index again afterwards.
        bool finished = routines_[i].routine.Resume();
        if (finished)
            routines_[i].owner = nullptr;
        else
            NoteWait(routines_[i].routine);
    }
    running_routines_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineRecord& r) { return !r.owner; }),
                    routines_.end());
}

// Start of the components created before this frame and of those woken since they were found
// waiting, in creation order. One that a Start wakes starts in this frame too if it comes later
// in that order, as if every waiting component were looked at in turn.
void World::RunStarts() {
    if (pending_start_.empty() && touched_.empty()) return;
    auto later = Later;
    std::vector<Component*>& heap = start_heap_;
    heap.clear();
    // Moves components with an order above after into the heap and leaves the rest in their list
    // for a later frame.
    auto take = [&](std::vector<Component*>& from, uint64_t after) {
        size_t kept = 0;
        for (Component* c : from) {
            if (c->order_ > after) {
                heap.push_back(c);
                std::push_heap(heap.begin(), heap.end(), later);
            } else {
                from[kept++] = c;
            }
        }
        from.resize(kept);
    };
    take(pending_start_, 0);
    take(touched_, 0);
    while (!heap.empty()) {
        std::pop_heap(heap.begin(), heap.end(), later);
        Component* c = heap.back();
        heap.pop_back();
        if (c->destroying_) {
            c->start_wait_ = Component::StartWait::None;
            continue;
        }
        if (!c->awoken_ || !c->isActiveAndEnabled()) {
            // It leaves the queues here, so idle ones cost nothing per frame; Touch brings it back
            // when it is woken or enabled.
            c->start_wait_ = Component::StartWait::Waiting;
            continue;
        }
        c->start_wait_ = Component::StartWait::None;
        // RunStep calls no step on a component until this is set.
        c->started_ = true;
        c->Start();
        // Components this Start woke that come later in creation order start in this frame;
        // those it created, and those that come earlier, in the next.
        if (!touched_.empty()) take(touched_, c->order_);
    }
}

// One frame step over `list` in creation order; components created meanwhile wait for the
// next frame. Those that turned out to have no such step leave the list afterwards, and so do
// those found inactive or disabled (until they are activated or enabled again).
template <class Call>
void World::RunStep(StepList& steps, Call call) {
    const uint8_t idle_bit = steps.bit;
    leavers_.clear();
    // Each of the three step kinds remembers how much had been learnt at its last pass, so the
    // class lookup below runs only when something new is known.
    uint64_t& looked = idle_looked_[idle_bit == Component::kIdleFixedUpdate ? 0 : idle_bit == Component::kIdleUpdate ? 1 : 2];
    const bool look_up = looked != idle_learnt_;
    looked = idle_learnt_;
    // Components that came back since the last pass are merged in first, so they are stepped in
    // this one.
    if (!steps.returning.empty()) Settle(steps, leavers_);
    std::vector<Component*>& list = steps.members;
    running_ = &steps;
    // Components created during the pass get this order or a higher one, which keeps Return from
    // letting them join.
    pass_bound_ = next_order_;
    pass_cursor_ = 0;
    joiners_.clear();
    auto later = Later;
    for (size_t i = 0, n = list.size();;) {
        Component* c;
        if (joiners_.empty()) [[likely]] {
            if (i >= n) break;
            c = list[i++];
        } else if (i >= n || joiners_.front()->order_ < list[i]->order_) {
            std::pop_heap(joiners_.begin(), joiners_.end(), later);
            c = joiners_.back();
            joiners_.pop_back();
        } else {
            c = list[i++];
        }
        // Set before the step runs, because Return compares against it if that step enables
        // another component.
        pass_cursor_ = c->order_;
        if (c->idle_steps_ & idle_bit) continue;
        // isActiveAndEnabled, spelt out: this is the engine's hottest test, and listed
        // components belong to live objects.
        auto active = [c] { return c->enabled_ && c->game_object_->active_in_hierarchy_; };
        if (!c->started_) [[unlikely]] {
            // Not stepped yet; it leaves now if its class is known to have no such step.
            if (look_up) {
                if (auto known = idle_by_class_.find(&typeid(*c)); known != idle_by_class_.end() && (known->second & idle_bit)) {
                    c->idle_steps_ |= idle_bit;
                    leavers_.push_back(c);
                    continue;
                }
            }
            // Parked and not erased on the spot, as removing it would shift the members under the
            // index; Settle does it after the pass.
            if (!active()) c->parked_ |= idle_bit, leavers_.push_back(c);
            continue;
        }
        if (!active()) [[unlikely]] {
            c->parked_ |= idle_bit;
            leavers_.push_back(c);
            continue;
        }
        call(c);
        if (c->idle_steps_ & idle_bit) [[unlikely]] {
            // The bit came up during the call. Noting it for the class keeps new instances out of
            // the list, and the raised count makes later passes check members that have not
            // started.
            if (uint8_t& known = idle_by_class_[&typeid(*c)]; !(known & idle_bit)) {
                known |= idle_bit;
                ++idle_learnt_;
            }
            leavers_.push_back(c);
        }
    }
    running_ = nullptr;
    if (!leavers_.empty() || !steps.returning.empty()) Settle(steps, leavers_);
}

// Runs one frame. The order is part of the contract: starts precede steps, routines run between
// Update and LateUpdate, and freeing comes last.
void World::Step(float realSeconds, const std::function<void()>& render) {
    stepping_ = true;
    if (!pending_scene_.empty()) ReplaceScene();

    time.frame++;
    // With a maximum_delta of 0.1 and a scale of 1, a stall of 0.5 seconds moves time by 0.1 but
    // realtime by 0.5. Negative input counts as 0.
    time.unscaled_delta = std::min(std::max(realSeconds, 0.0f), time.maximum_delta);
    time.delta = time.unscaled_delta * time.scale;  // the speed sets how many ticks a frame runs (FramePacer)
    time.time += time.delta;
    time.realtime += std::max(realSeconds, 0.0f);

    HandleInput();

    // Before the steps, so a component that starts now also gets this frame's Update.
    RunStarts();

    fixed_accumulator_ += time.delta;
    int steps = 0;
    while (fixed_accumulator_ >= time.fixed_delta && steps < kMaxFixedStepsPerFrame) {
        // The remainder carries over: a delta of 0.05 with a fixed_delta of 0.02 gives two steps
        // and leaves 0.01 for the next frame.
        fixed_accumulator_ -= time.fixed_delta;
        ++steps;
        time.in_fixed_step = true;
        RunStep(fixed_steppers_, [](Component* c) { c->FixedUpdate(); });
        time.in_fixed_step = false;
    }
    // At the limit the backlog is dropped; otherwise one long frame would burden the following
    // ones with catching up.
    if (steps == kMaxFixedStepsPerFrame) fixed_accumulator_ = 0;

    RunStep(updaters_, [](Component* c) { c->Update(); });
    RunRoutines(false);
    RunStep(late_updaters_, [](Component* c) { c->LateUpdate(); });
    if (render) {
        render();
        ++frames_rendered_;
    }
    // Resumes the EndOfFrame waits, after rendering.
    RunRoutines(true);
    // Objects destroyed during the frame by the queued route stay allocated up to here, so the
    // steps and the render can still reach them.
    FreeDestroyed();
    stepping_ = false;
}

// Shorthands for the current world; a world must exist, as Current asserts it.
GameObject* Instantiate(const GameObject* original, Transform* parent, Vector3 localPosition) {
    return World::Current().Instantiate(original, parent, localPosition);
}
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return World::Current().Instantiate(original, parent);
}
void Destroy(GameObject* obj, float delay) { World::Current().Destroy(obj, delay); }
void Destroy(Component* component) { World::Current().Destroy(component); }

}  // namespace td
