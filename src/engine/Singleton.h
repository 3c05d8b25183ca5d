// The self-registering base of every service component: one registered instance per class,
// reached from anywhere as T::Instance.
//
//   class FindPath : public Singleton<FindPath> { COMPONENT(FindPath) ... };
//   if (FindPath::instanceExists()) FindPath::Instance->FindingPath(s, e);
//
// A second instance made while one is registered destroys its own scene object and leaves the
// registration alone. Services that override Awake or OnDestroy call the base step first, and in
// Awake return at once when duplicate() says the new component is the one being thrown away.
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/World.h"

namespace td {

template <class T>
class Singleton : public Component {
public:
    // The registered instance; reads as null once it has been freed.
    static inline Ref<T> Instance;

    // Registered and not scheduled for destruction.
    static bool instanceExists() {
        T* t = Instance.get();
        return t && !t->IsDestroying() && t->gameObject() && !t->gameObject()->IsDestroying();
    }

    void Awake() override {
        if (instanceExists() && Instance.get() != this) {
            duplicate_ = true;
            if (GameObject* go = gameObject()) go->world()->Destroy(go);
            return;
        }
        Instance = Ref<T>(static_cast<T*>(this));
    }

    void OnDestroy() override {
        if (Instance.get() == this) Instance.reset();
    }

protected:
    // True for an instance that found another one registered; its object is on its way out.
    bool duplicate() const { return duplicate_; }

private:
    bool duplicate_ = false;
};

}  // namespace td
