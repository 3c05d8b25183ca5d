#include "engine/GameObject.h"

#include "engine/World.h"

namespace td {

GameObject::GameObject(World* world, std::string n, bool isTemplate)
    : name(std::move(n)), world_(world), is_template_(isTemplate) {}

GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->gameObject()->active_self_) return false;
    return true;
}

bool GameObject::dontDestroyOnLoad() const {
    const Transform* t = &transform_;
    while (t->parent()) t = t->parent();
    return t->gameObject()->dont_destroy_on_load_;
}

void GameObject::SetActive(bool active) {
    if (active_self_ == active) return;
    bool was = activeInHierarchy();
    active_self_ = active;
    if (live() && world_) world_->ActivationChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->game_object_ = this;
    components_.push_back(std::move(c));
    if (live() && world_) {
        world_->Register(raw);
        world_->Wake(raw);
        world_->Enable(raw);
    }
}

void GameObject::OnParentChanged() {
    // Activity may change with the new parent.
    if (!live() || !world_) return;
    world_->ActivationChanged(this, !activeInHierarchy());
}

}  // namespace td
