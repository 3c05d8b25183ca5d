/*
 * Start boots the level, and Update then holds the raised time scale until the clock reaches the
 * target. At that point it restores normal speed, marks itself done and runs the requested staging
 * once. Showcase hands out looks to towers by their place in a sorted list, while LookAtBoss
 * spawns a monster; both finish by placing the main camera.
 */
#include "presentation/FastForward.h"

#include "board/GameBoot.h"
#include "board/Player.h"
#include "characters/monsters/ChrP2.h"
#include "characters/towers/ChrP1.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "waves/MakeAnimalManager.h"
#include "screens/GuideManager.h"
#include "waves/TimeManager.h"

#include <algorithm>
#include <vector>

namespace td {

void FastForward::Start() {
    if (GameBoot* boot = GameBoot::Instance.get())
        if (const LevelLayout* L = boot->LayoutOfLevel(level)) boot->BootCheckPoint(L->routine, level);
}

void FastForward::Update() {
    if (done_) return;
    // Checked every frame until done, so a guide that opens later is closed too.
    if (GuideManager* guide = GuideManager::Instance.get(); guide && guide->view_index >= 0) guide->GuideFinish();
    TimeManager* clock = TimeManager::Instance.get();
    if (clock && TimeManager::DiffTime(clock->GetTime(), until) >= 0) {
        Time::SetTimeScale(1);
        done_ = true;
        // With both flags set the boss comes second, so its camera placement replaces the
        // showcase's.
        if (showcase) Showcase();
        if (boss) LookAtBoss();
        return;
    }
    // A time scale of 0 is left alone, so a paused game stays paused; any other speed is
    // overwritten each frame.
    if (Time::timeScale() > 0) Time::SetTimeScale(speed);
}

void FastForward::LookAtBoss() {
    Player* player = Player::Instance.get();
    MakeAnimalManager* maker = MakeAnimalManager::Instance.get();
    Camera* cam = Camera::main();
    if (!player || !maker || !cam || !player->monster_p2_parent) return;
    // A boss from the generator, sent in as the scheduler sends a round's monster.
    GameObject* tmpl = maker->GetBoss();
    if (!tmpl) return;
    GameObject* obj = World::Current().Instantiate(tmpl, player->monster_p2_parent->transform(), Vector3(9, 0, 12));
    if (auto* chr = obj->GetComponent<ChrP2>()) {
        player->AddItemP2(chr);
        chr->is_copy = false;
        chr->SetLevel(5);
    }
    cam->transform()->SetPosition(obj->transform()->position() + Vector3(0.5f, 5.0f, -4.5f));
    cam->transform()->SetEulerAngles(Vector3(50, 0, 0));
}

void FastForward::Showcase() {
    Player* player = Player::Instance.get();
    if (!player) return;
    std::vector<ChrP1*> towers;
    for (ChrP1* t : player->GetChrP1s())
        if (t->detail_def != NodeDef::RockTower) towers.push_back(t);
    // The nearest to the first come first, so the camera over it sees every look.
    if (!towers.empty()) {
        const Vector3 first = towers.front()->transform()->position();
        // Sorting starts at the second element, so the tower that distances are measured from
        // keeps slot 0. Equal distances keep the player's order.
        std::stable_sort(towers.begin() + 1, towers.end(), [&](ChrP1* a, ChrP1* b) {
            return Vec3::Distance(a->transform()->position(), first) < Vec3::Distance(b->transform()->position(), first);
        });
    }
    // Gives null past the end, so a level with fewer than ten towers just goes without the later
    // looks.
    auto at = [&](size_t i) { return i < towers.size() ? towers[i] : nullptr; };
    if (ChrP1* t = at(0)) t->Select();
    const UpdateCore cores[] = {UpdateCore::Ruin, UpdateCore::RangeUp, UpdateCore::Flame};
    for (size_t i = 0; i < 3; ++i)
        if (ChrP1* t = at(1 + i)) t->UpdateCoreFunc(cores[i]);
    if (ChrP1* t = at(4)) t->Death(false, false);
    // Grades 2 to 5 take slots 5 to 8, after the selected tower, three cores and the wreck; the
    // tower in slot 8 also goes to level 10.
    for (int grade = 2; grade <= 5; ++grade)
        if (ChrP1* t = at(static_cast<size_t>(3 + grade))) {
            t->SetStar(static_cast<Star>(grade));
            t->SetLevel(grade == 5 ? 10 : t->level);
            t->ShowLevel();
        }
    if (ChrP1* t = at(9)) t->LevelUp();
    if (ChrP1* t = at(0); t && Camera::main()) {
        Transform* cam = Camera::main()->transform();
        const Vector3 p = t->transform()->position();
        cam->SetPosition(p + Vector3(1.5f, 6.5f, -4.5f));
        cam->SetEulerAngles(Vector3(52, 0, 0));
    }
}

}  // namespace td
