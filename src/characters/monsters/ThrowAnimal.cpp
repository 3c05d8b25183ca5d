/*
 * Strips a model of its extras, places it at a random spot and gives it one push with a spin; from
 * then on the physics body moves it, while Update only counts down to its removal.
 */
#include "characters/monsters/ThrowAnimal.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Rigidbody.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace td {

void ThrowAnimal::Start() {
    World& world = World::Current();
    for (const char* child : {"hp_bar", "minimap", "shadow"})
        if (Transform* t = transform()->Find(child)) world.Destroy(t->gameObject());
    const float x = Random::Range(-5.0f, 5.0f);
    transform()->SetLocalPosition(Vector3(x, -2, 3));
    target_pos = Vector3(x > 0 ? x - 3 : x + 3, -2, 3);
    auto* body = gameObject()->AddComponent<Rigidbody>();
    // The upward force is four times the sideways one, 4000 against 1000, so the toss is mainly
    // upward.
    body->mass = 10;
    body->AddForce(Vec3::up * 4000.0f);
    // Away from the middle: leftwards from the right half, rightwards from the left.
    const Vector3 side = x > 0 ? -transform()->right() : transform()->right();
    body->AddForce(side * 1000.0f);
    body->AddTorque(side * 300.0f);
}

void ThrowAnimal::Update() {
    delete_time -= Time::deltaTime();
    if (delete_time <= 0) World::Current().Destroy(gameObject());
}

}  // namespace td
