// Scene registry of the executable.
#include "app/Scenes.h"

#include "app/TestScene.h"
#include "engine/World.h"
#include "scene/GameScene.h"
#include "scene/MenuScene.h"
#include "scene/PreviewScenes.h"

namespace td {

void RegisterScenes(World& world) {
    world.RegisterScene("empty", [](World&) {});
    world.RegisterScene("test", BuildTestScene);
    MenuScene::Register(world);
    GameScene::Register(world);
    PreviewScenes::Register(world);
}

// A window opens on the title screen.
std::string DefaultScene(bool headless) { return headless ? "empty" : MenuScene::kName; }

}  // namespace td
