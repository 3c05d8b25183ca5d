// Screen and camera read-back through the platform's service. See ScreenCapture.h.
#include "engine/ScreenCapture.h"

#include "engine/Log.h"

namespace td {

namespace {

// Not owned: SetService only stores the address, so the installer clears it with null before the
// service is destroyed.
ScreenCapture::Service* g_service = nullptr;

// Shared gate of the three requests. The service is tested first, so a run without one logs that
// reason even when the size is empty too.
bool Usable(const char* what, int width, int height) {
    if (!g_service) {
        Log::Line(std::string(what) + ": there is no picture to read without a display");
        return false;
    }
    if (width <= 0 || height <= 0) {
        Log::Line(std::string(what) + ": empty picture size");
        return false;
    }
    return true;
}

}  // namespace

void ScreenCapture::SetService(Service* service) { g_service = service; }

bool ScreenCapture::available() { return g_service != nullptr; }

TexturePtr ScreenCapture::ReadScreen(int x, int y, int width, int height) {
    if (!Usable("screen capture", width, height)) return nullptr;
    // Texture2D raises sizes below 1 to 1, so an empty request has to be turned away before this
    // line or it would yield a one-pixel-wide picture.
    auto image = std::make_shared<Texture2D>(width, height, "screen");
    if (!g_service->ReadScreen(x, y, *image)) return nullptr;
    // The service has written the pixels by now; raising the version tells the renderer to upload
    // them.
    image->Apply();
    return image;
}

TexturePtr ScreenCapture::RenderCamera(Camera& camera, int width, int height) {
    if (!Usable("camera capture", width, height)) return nullptr;
    auto image = std::make_shared<Texture2D>(width, height, "camera");
    if (!g_service->RenderCamera(camera, *image)) return nullptr;
    image->Apply();
    return image;
}

bool ScreenCapture::WritePng(const std::string& path, const Texture2D& image) {
    // A Texture2D is at least 1 by 1, so in practice only the missing service can stop the call
    // here.
    if (!Usable("picture file", image.width(), image.height())) return false;
    return g_service->WritePng(path, image);
}

}  // namespace td
