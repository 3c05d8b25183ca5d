// The ears of the board: an AudioListener on the object that carries this, kept at the point
// of the ground the camera looks at, facing the camera's heading.
//
// Effects are heard in full up to 5 units and fade to their floor at 7; on the ground where
// the view centres, the sounds in the middle of the screen are the loudest, and every sound is
// panned as it sits left or right of the middle.
//
//   GameObject* ears = world.CreateObject("listener");
//   ears->AddComponent<GroundListener>()->view = camera->transform();
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"

namespace td {

class GroundListener : public Component {
    COMPONENT(GroundListener)
public:
    Ref<GameObject> view;  // the camera's object
    float ground_y = 0;

    void Remap(const Remapper& r) override { r(view); }
    void Awake() override;
    void Start() override { Follow(); }
    // After the frame's steps, so a camera dragged this frame is followed this frame.
    void LateUpdate() override { Follow(); }

    // Where the camera's view line meets the ground; the camera's own point when it looks
    // level or up.
    static Vector3 GroundPoint(Vector3 from, Vector3 forward, float ground_y);
    // Moves to the camera's ground point now.
    void Follow();
};

}  // namespace td
