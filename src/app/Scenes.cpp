// Scene registry of the executable.
#include "app/Scenes.h"

#include "app/TestScene.h"
#include "engine/World.h"
#include "scene/GameScene.h"
#include "scene/art/PreviewScenes.h"

namespace td {

void RegisterScenes(World& world) {
    world.RegisterScene("empty", [](World&) {});
    world.RegisterScene("test", BuildTestScene);
    GameScene::Register(world);
    PreviewScenes::Register(world);
}

// Until the game's own scenes arrive, a window opens on the test scene.
std::string DefaultScene(bool headless) { return headless ? "empty" : "test"; }

}  // namespace td
