// The game scene ("main2"): every service, board parent, template and screen a level needs,
// built from the game's data. A level is chosen from the level select it opens with.
//
//   GameScene::Register(world);
//   world.LoadSceneNow(GameScene::kName);   // the level select
//   world.LoadSceneNow("level6");           // the same scene, level 6 booted on its first frame
#pragma once

namespace td {

class World;

class GameScene {
public:
    static constexpr const char* kName = "main2";
    static void Build(World& world);
    static void Register(World& world);
};

}  // namespace td
