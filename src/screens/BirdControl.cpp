/*
 * Spawns copies of a bird template at random places and moves them each frame. Spawn fixes every
 * bird's speed, phase, beat and height; Update combines these with one shared clock, so the phases
 * keep the birds out of step.
 */
#include "screens/BirdControl.h"

#include "engine/GameObject.h"
#include "engine/Random.h"
#include "engine/Time.h"
#include "engine/World.h"

#include <cmath>

namespace td {

void BirdControl::Remap(const Remapper& r) { r(bird); }

void BirdControl::Spawn(int count) {
    if (!bird) return;
    for (int i = 0; i < count; ++i) {
        Vector3 at(Random::Range(area_min.x, area_max.x), Random::Range(area_min.y, area_max.y),
                   Random::Range(area_min.z, area_max.z));
        GameObject* obj = World::Current().Instantiate(bird.get(), transform(), at);
        obj->transform()->SetLocalEulerAngles(Vector3(0, 90, 0));  // heading +x
        birds_.push_back({obj, Random::Range(min_speed, max_speed), Random::Range(0.0f, 6.28f),
                          Random::Range(7.0f, 10.0f), at.y});
    }
}

void BirdControl::Flap(Flying& b) const {
    // A beat of 7 to 10 radians per second is about 1.1 to 1.6 flaps a second; the opposite signs
    // below mirror the wings.
    const float swing = 35 * std::sin(clock_ * b.beat + b.phase);
    Transform* t = b.obj->transform();
    if (Transform* l = t->Find("wing_l")) l->SetLocalEulerAngles(Vector3(0, 0, swing));
    if (Transform* r = t->Find("wing_r")) r->SetLocalEulerAngles(Vector3(0, 0, -swing));
}

void BirdControl::Update() {
    const float dt = Time::deltaTime();
    clock_ += dt;
    for (Flying& b : birds_) {
        if (!b.obj) continue;
        Transform* t = b.obj->transform();
        Vector3 p = t->localPosition();
        p.x += b.speed * dt;
        if (p.x > area_max.x) p.x = area_min.x;
        // Computed from the stored height rather than the current one, so the bobbing never
        // drifts.
        p.y = b.height + 0.25f * std::sin(clock_ * 0.8f + b.phase);
        t->SetLocalPosition(p);
        Flap(b);
    }
}

}  // namespace td
