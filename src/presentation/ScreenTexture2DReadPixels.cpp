/*
 * Polls for the key each update and hands the save to a coroutine, which holds the picture in
 * memory between reading and writing.
 */
#include "presentation/ScreenTexture2DReadPixels.h"

#include "engine/Device.h"
#include "engine/Input.h"
#include "engine/Log.h"
#include "engine/ScreenCapture.h"

namespace td {

std::string ScreenTexture2DReadPixels::FilePath() { return Device::DataDirectory() + "/ReadPixels.png"; }

void ScreenTexture2DReadPixels::Update() {
    if (Input::GetKeyDown(Key::W)) StartCoroutine(ScreenShoot(FilePath()));
}

// The path is taken by value because the coroutine outlives the call that started it; a reference
// to the caller's temporary would dangle after the first wait.
Routine ScreenTexture2DReadPixels::ScreenShoot(std::string filePath) {
    co_await WaitForEndOfFrame();
    TexturePtr image = ScreenCapture::ReadScreen(0, 0, Screen::width(), Screen::height());
    if (!image) co_return;
    co_await NextFrame();
    // Logged only once the write has succeeded.
    if (ScreenCapture::WritePng(filePath, *image)) Log::Line(filePath);
}

}  // namespace td
