/*
 * Start makes a copy of each template that is set, at a fixed offset, and Update swings the copies
 * around the holder. Each frame's turn is added to where a copy stands now, so no orbit angle is
 * stored.
 */
#include "presentation/RotateIteam.h"

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"

namespace td {

void RotateIteam::Remap(const Remapper& r) {
    for (Ref<GameObject>* ref : {&item1, &item2, &item3, &_item1, &_item2, &_item3}) r(*ref);
}

void RotateIteam::Start() {
    // The slots hold references, so assigning made in the loop fills the component's own fields.
    struct Slot {
        Ref<GameObject>& item;
        Ref<GameObject>& made;
        Vector3 at;
    };
    const Slot slots[] = {{item1, _item1, {-0.15f, -0.1f, -0.25f}},
                          {item2, _item2, {0.3f, -0.15f, -0.1f}},
                          {item3, _item3, {-0.15f, -0.15f, 0.2f}}};
    for (const Slot& s : slots) {
        if (!s.item) continue;
        s.made = Instantiate(s.item.get(), transform(), s.at);
    }
}

// Orbits about the world up axis through the holder, turning with the orbit.
void RotateIteam::Update() {
    const Vector3 centre = transform()->position();
    const Quaternion turn = Quat::AngleAxis(kDegreesPerSecond * Time::deltaTime(), Vec3::up);
    for (const Ref<GameObject>& made : {_item1, _item2, _item3}) {
        GameObject* obj = made.get();
        if (!obj) continue;
        Transform* t = obj->transform();
        // Turning the offset from the centre keeps its length. A frame of 0.02 s turns it by 3
        // degrees.
        t->SetPosition(centre + turn * (t->position() - centre));
        t->SetRotation(turn * t->rotation());
    }
}

}  // namespace td
