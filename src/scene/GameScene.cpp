#include "scene/GameScene.h"

#include "board/BootLevelOnStart.h"
#include "board/DoorManager.h"
#include "board/FindPath.h"
#include "board/GameBoot.h"
#include "board/PaintTable.h"
#include "board/Player.h"
#include "core/GameState.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "interaction/CoinManager.h"
#include "interaction/TowerCountManager.h"
#include "language/LocalizationService.h"
#include "scene/AudioRig.h"
#include "scene/BoardScenery.h"
#include "scene/ComfortParts.h"
#include "data/GameData.h"
#include "scene/MonsterBodies.h"
#include "scene/Panels.h"
#include "scene/RunOverlays.h"
#include "scene/RunStateMarks.h"
#include "scene/GameCanvas.h"
#include "scene/SpecialMonsters.h"
#include "models/TowerPortraits.h"
#include "scene/TowerTemplates.h"
#include "waves/DayManager.h"
#include "waves/MakeAnimalManager.h"
#include "waves/TimeManager.h"

namespace td {

namespace {

template <class T>
T* Service(World& world, const char* name) {
    return world.CreateObject(name)->AddComponent<T>();
}

GameObject* Root(World& world, const char* name, Transform* parent = nullptr) {
    return world.CreateObject(name, parent);
}

}  // namespace

void GameScene::Register(World& world) {
    world.RegisterScene(kName, &GameScene::Build);
    for (int level = 1; level <= 10; ++level)
        world.RegisterScene("level" + std::to_string(level), [level](World& w) {
            Build(w);
            w.CreateObject("boot")->AddComponent<BootLevelOnStart>()->level = level;
        });
}

void GameScene::Build(World& world) {
    const GameData data = GameData::Load();
    // Markers for the minimap and the next-round preview live on layers the main camera skips.
    LayerMask::Define("minimap");
    LayerMask::Define("nextround");
    LayerMask::Define(TowerPortraits::kLayer);

    // The language first, then the game state that reads the record and applies its language;
    // both, and the sound, outlive the scene once made.
    if (!LocalizationService::instanceExists()) Service<LocalizationService>(world, "LocalizationService");
    if (!GameState::instanceExists()) Service<GameState>(world, "GameState");
    AudioRig::EnsureSoundManager(world);
    Service<FindPath>(world, "FindPath");

    // The board: cell (x, y) at local (x, 0, y), the whole board at world (-4, 0, 0).
    GameObject* board = Root(world, "Board");
    board->transform()->SetPosition(Vector3(-4, 0, 0));
    GameObject* towers = Root(world, "monster_p1_parent", board->transform());
    GameObject* monsters = Root(world, "monster_p2_parent", board->transform());
    PaintTable* painter = Root(world, "PaintTable", board->transform())->AddComponent<PaintTable>();
    DoorManager* doors = Service<DoorManager>(world, "DoorManager");
    BoardScenery::Build(board, *painter, *doors);
    BoardScenery::BuildCamera();

    Player* player = Service<Player>(world, "Player");
    player->monster_p1_parent = towers;
    player->monster_p2_parent = monsters;
    player->bullet_parent = Root(world, "bullet_parent");
    player->particle_parent = Root(world, "particle_parent");
    player->death_parent = Root(world, "death_parent");
    // Round templates wait here: a template root takes no steps and is never drawn.
    player->copy_trans = world.CreateTemplate("copy_trans");
    TowerTemplates::Build(*player);
    TowerPortraits::Build(world);

    // Hour listeners subscribe on their first frame in creation order: the scheduler first,
    // then the wallet's hourly heart, then the endless level's settle button.
    Service<TimeManager>(world, "TimeManager");
    Service<DayManager>(world, "DayManager");
    MonsterBodies::Build(*Service<MakeAnimalManager>(world, "MakeAnimalManager"), data);
    Service<CoinManager>(world, "CoinManager");
    Service<TowerCountManager>(world, "TowerCountManager");

    GameCanvas::Build(world);
    RunOverlays::Build(world);
    Panels::Build(world, *player);
    GameBoot::Instance->layouts = LevelLayouts::Load();
    // Last: its hour listener comes after the scheduler's, and it changes nothing while mixed waves are off.
    SpecialMonsters::Build(world);
    ComfortParts::Build(world);
    RunStateMarks::Build(world);
}

}  // namespace td
