/*
 * A click on the button asks for a screen-sized rectangle, which is rendered through the camera,
 * copied row by row into a black image and written as a PNG. The copy is clipped to the rendered
 * picture, so a rectangle with an offset shifts the content and leaves the rest black.
 */
#include "presentation/TakePhoto.h"

#include "engine/Camera.h"
#include "engine/Device.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/ScreenCapture.h"
#include "engine/ui/Button.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace td {

std::string TakePhoto::FilePath() { return Device::DataDirectory() + "/Screenshot.png"; }

void TakePhoto::Start() {
    if (auto* button = GetComponent<Button>()) button->onClick.AddListener([self = Ref<TakePhoto>(this)] {
            if (self) self->ScreenPicture();
        });
}

void TakePhoto::ScreenPicture() {
    CaptureCamera(arcamera.get(), Rect{0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
}

TexturePtr TakePhoto::CaptureCamera(Camera* camera, Rect r) {
    if (!camera) return nullptr;
    const int x = static_cast<int>(std::lround(r.x)), y = static_cast<int>(std::lround(r.y));
    const int w = static_cast<int>(std::lround(r.width)), h = static_cast<int>(std::lround(r.height));
    TexturePtr picture = ScreenCapture::RenderCamera(*camera, w, h);
    if (!picture) return nullptr;
    // The part r covers of a picture of r's size: what lies beyond the picture stays black.
    auto image = std::make_shared<Texture2D>(w, h, "photo");
    image->Fill(Color::Black());
    // Columns of the image that have a source column in the picture. For w = 100, x = 10 gives 0
    // to 90, read from columns 10 to 100; x = -10 gives 10 to 100, read from 0 to 90.
    const int first = std::max(0, -x), last = std::min(w, w - x);
    for (int row = 0; row < h; ++row) {
        const int from = row + y;
        // Skips rows outside the picture, and every row when the rectangle lies wholly to one
        // side, before an iterator is formed from an offset out of range.
        if (from < 0 || from >= h || first >= last) continue;
        const auto src = picture->pixels().begin() + (std::ptrdiff_t(from) * w + first + x) * 4;
        std::copy(src, src + std::ptrdiff_t(last - first) * 4, image->pixels().begin() + (std::ptrdiff_t(row) * w + first) * 4);
    }
    image->Apply();
    const std::string path = FilePath();
    Log::Line(path);
    ScreenCapture::WritePng(path, *image);
    return image;
}

}  // namespace td
