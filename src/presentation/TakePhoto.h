// A button that takes a picture through a camera of the scene (the photo camera) and saves it
// as Screenshot.png in the user's data directory.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Texture.h"

#include <string>

namespace td {

class Camera;

class TakePhoto : public Component {
    COMPONENT(TakePhoto)
public:
    Ref<Camera> arcamera;

    void Remap(const Remapper& r) override { r(arcamera); }
    // Listens to the button on its own object.
    void Start() override;
    // The button's handler: the whole screen's worth of the camera.
    void ScreenPicture();
    // Draws `camera` once into a picture of r's size, keeps r of it and saves that; null
    // (with a log line) where nothing can be drawn.
    TexturePtr CaptureCamera(Camera* camera, Rect r);

    static std::string FilePath();
};

}  // namespace td
