// A developer's key: W saves the picture on screen as ReadPixels.png in the user's data
// directory. The picture is read at the end of the frame, once it has been drawn, and written
// a frame later so the read does not hold up the frame in which the key went down.
#pragma once

#include "engine/Component.h"

#include <string>

namespace td {

class ScreenTexture2DReadPixels : public Component {
    COMPONENT(ScreenTexture2DReadPixels)
public:
    void Update() override;
    Routine ScreenShoot(std::string filePath);

    static std::string FilePath();
};

}  // namespace td
