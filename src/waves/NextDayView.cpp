#include "waves/NextDayView.h"

#include "characters/monsters/AnimalIdel.h"
#include "characters/monsters/ChrP2.h"
#include "core/GameState.h"
#include "engine/GameObject.h"
#include "engine/Layers.h"
#include "engine/World.h"
#include "engine/ui/Text.h"
#include "language/LocalizationService.h"
#include "language/TextFormat.h"

#include <cmath>
#include <cstdio>

namespace td {

namespace {
std::string Truncated(float v) { return std::to_string(static_cast<int>(v)); }

std::string Tr(const char* key) {
    const LocalizationService* lang = LocalizationService::Instance.get();
    return lang ? lang->GetTextByKey(key) : key;
}

// What a round of `day` brings: a boss alone, or the round's monster from every open entrance
// through the dispatching hours. The cadence of the later days is drawn hour by hour, so the
// count is the expected one.
std::string RoundInfo(int day, bool boss) {
    if (boss) return Tr("hud_round_boss");
    const GameState* gs = GameState::Instance.get();
    const int entrances = gs ? static_cast<int>(gs->grid_start.size()) : 1;
    const int total = NextDayView::ExpectedPerEntrance(day) * entrances;
    return entrances == 1 ? FormatText(Tr("hud_round_count_one"), total) : FormatText(Tr("hud_round_count"), total, entrances);
}
}  // namespace

int NextDayView::ExpectedPerEntrance(int day) {
    // Dispatching runs from 02:00 to 22:59 (from 10:00 on the first day), 2 s an hour; the
    // cadence is 2.1 s up to day 5, then 1.9 s or, one hour in five, 1.3 s.
    const float seconds = (day == 1 ? 13.0f : 21.0f) * 2;
    const float cadence = day <= 5 ? 2.1f : 0.8f * 1.9f + 0.2f * 1.3f;
    return static_cast<int>(std::lround(seconds / cadence));
}

void NextDayView::Remap(const Remapper& r) {
    r(next_chr_parent);
    r(txt_hp);
    r(txt_armor);
    r(txt_heart_up);
    r(txt_move_speed);
    r(txt_boss_obj);
    r(txt_round_info);
}

void NextDayView::DestroyChildren() {
    if (!next_chr_parent) return;
    World& world = World::Current();
    // Detached first so a preview made in the same frame never counts the old one.
    PoolVector<Transform*> children = next_chr_parent->transform()->children();
    for (Transform* c : children) {
        c->SetParent(nullptr, false);
        world.Destroy(c->gameObject());
    }
}

void NextDayView::Show(GameObject* chr, int level) {
    if (!chr || !next_chr_parent) return;
    DestroyChildren();
    World& world = World::Current();
    GameObject* copy = world.Instantiate(chr, next_chr_parent->transform());
    ChrP2* monster = copy->GetComponent<ChrP2>();
    if (monster) {
        monster->SetLevel(level);
        if (txt_hp) txt_hp->text = Truncated(monster->level_hp);
        if (txt_armor) txt_armor->text = Truncated(monster->level_armor);
        if (txt_heart_up) txt_heart_up->text = Truncated(monster->level_recovery_ratio);
        if (txt_move_speed) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(monster->level_move_speed));
            txt_move_speed->text = buf;
        }
        shown_armor = monster->level_armor;
        const bool boss = monster->monster_type == MonsterType::Boss;
        shown_day_ = level;
        shown_boss_ = boss;
        shown_last_ = false;
        Update();
        if (boss) copy->transform()->SetLocalScale(Vector3(1.5f));
        if (txt_boss_obj) txt_boss_obj->SetActive(boss);
        world.Destroy(monster);
    }
    copy->AddComponent<AnimalIdel>();
    AnimalIdel::SetLayerRecursively(copy, LayerMask::Define("nextround"));
    copy->transform()->SetLocalPosition(Vector3(0));
}

void NextDayView::Clear() {
    DestroyChildren();
    if (txt_boss_obj) txt_boss_obj->SetActive(false);
    shown_day_ = 0;
    shown_last_ = false;
    Update();
}

// Rewritten when what it says changes: the entrances open after the first preview is made,
// and the language may change while it is shown.
void NextDayView::Update() {
    if (!txt_round_info) return;
    const GameState* gs = GameState::Instance.get();
    const LocalizationService* lang = LocalizationService::Instance.get();
    const InfoInputs now{shown_day_, shown_boss_, shown_last_, gs ? static_cast<int>(gs->grid_start.size()) : 0,
                         lang ? lang->Localization() : std::string()};
    if (now == drawn_) return;
    drawn_ = now;
    if (shown_last_)
        txt_round_info->text = Tr("hud_round_last");
    else if (shown_day_ > 0)
        txt_round_info->text = RoundInfo(shown_day_, shown_boss_);
    else
        txt_round_info->text.clear();
}

void NextDayView::ShowLastRound() {
    Clear();
    for (const Ref<Text>& t : {txt_hp, txt_armor, txt_heart_up, txt_move_speed})
        if (t) t->text = "-";
    shown_last_ = true;
    Update();
}

}  // namespace td
