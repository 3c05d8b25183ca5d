// The menu scene ("menu"), where the windowed game starts: a little diorama of towers and
// monsters under a sky with birds, the title with Play, Settings and Quit, and the settings
// panel. Play loads the game scene, which opens on the level select.
//
// It makes the services that outlive scenes when they are not there yet: the language
// service (kept from here on, so the game state's hold on language changes stays valid in the
// game scene), the game state with the save record, and the sound with its music.
//
//   MenuScene::Register(world);
//   world.LoadSceneNow(MenuScene::kName);
#pragma once

namespace td {

class World;

class MenuScene {
public:
    static constexpr const char* kName = "menu";
    static void Build(World& world);
    static void Register(World& world);
};

}  // namespace td
