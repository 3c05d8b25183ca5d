// Engine objects and weak references to them.
//
// Every GameObject and Component is an Object. An Object is owned by the engine (objects by the
// World, components by their GameObject); game code holds Ref<T>, a weak handle that reads as
// null once its target has been freed:
//
//   Ref<ChrP2> target = monster;
//   if (target) target->TakeDamage(3);   // the liveness test
//
// Ref<T> survives copying a component: Instantiate remaps refs that pointed inside the copied
// template to the matching objects of the copy (see Remapper).
#pragma once

#include "engine/Pool.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace td {

class Object;

namespace internal {
// Shared by an object and every Ref to it; cleared when the object is freed.
struct LiveToken {
    Object* object = nullptr;
};
}  // namespace internal

class Object {
public:
    Object();
    // A copy is a new object: it gets its own identity and liveness token.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects and components come and go by the hundred a second (shells, effects, buffs):
    // their memory is recycled (engine/Pool.h).
    static void* operator new(std::size_t bytes) { return pool::Allocate(bytes); }
    static void operator delete(void* block, std::size_t bytes) noexcept { pool::Free(block, bytes); }

    uint64_t GetInstanceID() const { return instance_id_; }
    // True from Destroy until the object is freed at the end of the frame.
    bool IsDestroying() const { return destroying_; }

    const std::shared_ptr<internal::LiveToken>& Token() const { return token_; }

protected:
    friend class World;
    bool destroying_ = false;

private:
    uint64_t instance_id_;
    std::shared_ptr<internal::LiveToken> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* obj) : token_(obj ? obj->Token() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return token_ && token_->object ? static_cast<T*>(token_->object) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    // Alive and not scheduled for destruction.
    bool Valid() const {
        T* p = get();
        return p && !p->IsDestroying();
    }
    template <class U>
    bool operator==(const Ref<U>& o) const { return static_cast<const void*>(get()) == static_cast<const void*>(o.get()); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { token_.reset(); }

private:
    std::shared_ptr<internal::LiveToken> token_;
};

// Maps objects of a template to the objects of its copy, so components can repoint the refs
// they hold. Refs to objects outside the template are kept as they are.
class Remapper {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Lookup(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }
    template <class T>
    void operator()(Ref<T>& ref) const {
        if (Object* to = Lookup(ref.get())) ref = Ref<T>(static_cast<T*>(to));
    }
    template <class T>
    void operator()(std::vector<Ref<T>>& refs) const {
        for (auto& r : refs) (*this)(r);
    }
    template <class T>
    void operator()(T*& ptr) const {
        if (Object* to = Lookup(ptr)) ptr = static_cast<T*>(to);
    }

private:
    std::unordered_map<const Object*, Object*, std::hash<const Object*>, std::equal_to<const Object*>,
                       PoolAllocator<std::pair<const Object* const, Object*>>>
        map_;
};

}  // namespace td
