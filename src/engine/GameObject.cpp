/*
 * Keeps each object's cached active state in step with its parents and reports changes to the
 * world. SetActive and reparenting both go through RefreshActivity, which walks down the children
 * and stops wherever the value stays the same. Components are owned here, while the world
 * registers, wakes and enables those added to live objects.
 */
#include "engine/GameObject.h"

#include "engine/World.h"

namespace td {

GameObject::GameObject(World* world, std::string n, bool isTemplate)
    : name(std::move(n)), world_(world), is_template_(isTemplate) {}

GameObject::~GameObject() = default;

void GameObject::RefreshActivity() {
    const Transform* parent = transform_.parent();
    const bool now = active_self_ && (!parent || parent->gameObject()->active_in_hierarchy_);
    if (now == active_in_hierarchy_) return;  // the children follow this value only
    active_in_hierarchy_ = now;
    for (Transform* child : transform_.children()) child->gameObject()->RefreshActivity();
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
    RefreshActivity();
    if (live() && world_) world_->ActivationChanged(this, was);
}

void GameObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Set before the world runs Awake or OnEnable, since Component::GetComponent returns null
    // without it.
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
    RefreshActivity();
    if (!live() || !world_) return;
    world_->ActivationChanged(this, !activeInHierarchy());
}

}  // namespace td
