#include "scene/MonsterBodies.h"

#include "engine/World.h"
#include "presentation/DamageBar.h"
#include "presentation/HPBar.h"
#include "models/MonsterModels.h"
#include "waves/MakeAnimalManager.h"

namespace td {

void MonsterBodies::Build(MakeAnimalManager& maker, const GameData& data) {
    World& world = World::Current();
    // Everything the generator copies hangs under one template root: inert, never drawn.
    Transform* holder = world.CreateTemplate("monster_bodies")->transform();
    maker.bear_character = MonsterModels::BuildBody(world, holder, MonsterKind::Bear);
    maker.bunny_character = MonsterModels::BuildBody(world, holder, MonsterKind::Bunny);
    maker.cat_character = MonsterModels::BuildBody(world, holder, MonsterKind::Cat);
    maker.bear_mat = MonsterModels::BodyMaterials(MonsterKind::Bear);
    maker.bunny_mat = MonsterModels::BodyMaterials(MonsterKind::Bunny);
    maker.cat_mat = MonsterModels::BodyMaterials(MonsterKind::Cat);
    maker.face_mat = MonsterModels::FaceMaterials();
    maker.defaults = data.monster_defaults;

    // Every body carries a small bar that shows once the monster is hurt (in a world that is
    // drawn: a headless run would only copy it with every monster).
    for (GameObject* body : {maker.bear_character.get(), maker.bunny_character.get(), maker.cat_character.get()}) {
        if (!body || !world.drawn()) continue;
        GameObject* hurt = world.CreateObject("damage_bar", body->transform());
        hurt->transform()->SetLocalPosition(Vector3(0, 0.92f, 0));
        DamageBar::AddTo(hurt, Vector2(0.6f, 0.09f));
    }

    maker.minimap = MonsterModels::BuildMinimapMarker(world, holder);
    maker.shadow = MonsterModels::BuildShadow(world, holder);

    // The boss bar rides on the boss, which is drawn 1.5 times larger: 0.9 wide on screen, over
    // the tallest hat.
    GameObject* bar = world.CreateObject("hp_bar", holder);
    bar->transform()->SetLocalPosition(Vector3(0, 0.98f, 0));
    HPBar::AddTo(bar, Vector2(0.6f, 0.075f));
    maker.hp_bar = bar;
}

}  // namespace td
