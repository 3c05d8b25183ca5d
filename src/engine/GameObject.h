// Scene objects: a name, an active flag, a layer, a Transform and components.
//
// Objects are made by the World (World::CreateObject, CreateTemplate, Instantiate) and owned
// by it; game code keeps Ref<GameObject> or Ref<SomeComponent>.
#pragma once

#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/Transform.h"

#include <memory>
#include <string>
#include <vector>

namespace td {

class World;

class GameObject : public Object {
public:
    std::string name;
    std::string tag;
    int layer = 0;

    ~GameObject() override;

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    World* world() const { return world_; }

    bool activeSelf() const { return active_self_; }
    // Kept up to date on every activation and parent change: the world asks it of every
    // component several times a frame.
    bool activeInHierarchy() const { return active_in_hierarchy_; }
    void SetActive(bool active);
    // Part of the running scene: not a template (templates get no steps).
    bool live() const { return !is_template_; }
    bool dontDestroyOnLoad() const;

    // Adds a component; on a live active object its Awake and OnEnable run before this returns.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first; inactive ones only on request.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy() && live()) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* c : transform_.children())
            if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }
    const PoolVector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class World;
    friend class Transform;
    GameObject(World* world, std::string name, bool isTemplate);

    void Attach(std::unique_ptr<Component> c);
    void OnParentChanged();
    // Recomputes active_in_hierarchy_ here and below after this object or its parent changed.
    void RefreshActivity();
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && live() && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (Transform* ch : transform_.children())
            ch->gameObject()->CollectInChildren<T>(out, includeInactive);
    }

    World* world_;
    Transform transform_{this};
    PoolVector<std::unique_ptr<Component>> components_;
    bool active_self_ = true;
    bool active_in_hierarchy_ = true;  // active_self_ of this object and of every parent
    bool is_template_ = false;
    bool dont_destroy_on_load_ = false;
    size_t world_index_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return game_object_ ? game_object_->GetComponent<T>() : nullptr;
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return game_object_ ? game_object_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace td
