/*
 * Drives a monster along its route. Update settles the stats first, then handles death, turns the
 * model, picks walk or run, and moves. NavTarget moves at each call, but looks at the cell, the
 * end and the next node only when nav_cooling fills; it then sets lookat_rotation and lerp_speed,
 * and LookAt carries out the turn over the following frames. nav_index is the place reached in
 * nav_path and must return to 0 with a new route.
 */
#include "characters/monsters/ChrP2.h"

#include "board/FindPath.h"
#include "board/Player.h"
#include "core/BoardCell.h"
#include "core/GameState.h"
#include "engine/Animator.h"
#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/World.h"
#include "presentation/HPBar.h"

#include <cmath>
#include <optional>

namespace td {

ChrP2::Turning::Turning(Transform* t)
    : t_(t), parented_(t->parent() != nullptr), above_(parented_ ? t->parent()->rotation() : Quaternion{}) {}

void ChrP2::Turning::SetWorld(const Quaternion& w) const {
    // World rotation is above_ times local, so local is the inverse of above_ times w. Without a
    // parent the two are the same.
    t_->SetLocalRotation(parented_ ? glm::normalize(Quat::Inverse(above_) * w) : w);
}

std::optional<ChrP2::Turning> ChrP2::ModelTurning() const {
    if (!chr_parent) return std::nullopt;
    return Turning(chr_parent->transform());
}

void ChrP2::Remap(const Remapper& r) {
    ChrBase::Remap(r);
    r(hPBar);
    r(attack_target);
}

void ChrP2::Awake() {
    Transform* model = transform()->Find("model");
    chr_parent = model ? model->gameObject() : nullptr;
}

void ChrP2::Start() {
    if (is_copy) return;
    // Must come before SetAnimWalk: SetAnimState records the state even without an animator, and
    // later calls for the same state would then write nothing.
    animator = GetAnimator();
    SetAnimWalk();
    current_node = CurrentCell();
    UpdateNavPathForce();
    if (is_show_hp_bar) {
        if (Transform* bar = transform()->Find("hp_bar")) hPBar = bar->gameObject()->GetComponent<HPBar>();
    }
}

void ChrP2::Update() {
    // A stopped monster skips CountDamage as well, so its hits pile up in frame_damage until
    // Resume drops them.
    if (is_copy || is_stop || is_death || gameObject()->IsDestroying()) return;
    CountDamage();
    if (is_show_hp_bar && hPBar) hPBar->UpdateBar(hp, level_hp);
    // Tested after CountDamage, so hits gathered since the last update can kill before the monster
    // takes another step.
    if (hp <= 0) {
        Death();
        return;
    }
    // One reading of the parent's rotation serves both the turn and the move. Turning comes first,
    // so the step follows the new heading.
    const std::optional<Turning> model = ModelTurning();
    LookAt(model ? &*model : nullptr);
    if (move_speed > 1.5f)
        SetAnimRun();
    else
        SetAnimWalk();
    if (anim_state == AnimState::Walk || anim_state == AnimState::Runing) NavTarget(model ? &*model : nullptr);
}

void ChrP2::OnDestroy() {
    // A monster freed without leaving the registry (a level reset, the scene closing) must not
    // stay in the board's list.
    if (Player* player = Player::Instance.get()) player->ForgetItemP2(this);
}

Animator* ChrP2::GetAnimator() {
    Transform* model = transform()->Find("model");
    return model ? model->gameObject()->GetComponent<Animator>() : nullptr;
}

AStarNode* ChrP2::CurrentCell() const {
    Vector3 p = transform()->localPosition();
    BoardCell c = BoardCell::FromLocal(p);
    return Player::BoardNode(c.x, c.y);
}

void ChrP2::NavTarget() {
    const std::optional<Turning> model = ModelTurning();
    NavTarget(model ? &*model : nullptr);
}

void ChrP2::NavTarget(const Turning* model) {
    const float dt = Time::deltaTime();
    Vector3 f = model ? model->World() * Vec3::forward : transform()->forward();
    f.y = 0;
    // A move_speed of 2 covers 0.8 units a second along a level heading.
    transform()->Translate(f * move_speed * 0.4f * dt, Space::World);

    nav_cooling += dt;
    if (nav_cooling < nav_cooling_full) return;
    // Subtracting keeps the remainder: 0.52 leaves 0.02, so the checks do not drift with the frame
    // rate.
    nav_cooling -= nav_cooling_full;

    AStarNode* c = CurrentCell();
    if (!c) {
        // Walked off the board: it can never reach the end, and would hold the level open.
        Player::Instance->DeleteItemP2(this);
        Delete();
        return;
    }
    AStarNode* end = GameState::Instance->grid_end;
    // With the end at (10, 0), a monster in (9, 1) has arrived, and one in (8, 0) has not.
    if (end && (end->x - c->x) <= 1 && (c->y - end->y) <= 1) {
        Player::Instance->BreastTheYarn(this);
        return;
    }
    // On the last node there is nothing left to aim at, so the heading stays.
    if (static_cast<size_t>(nav_index) + 1 >= nav_path.size()) return;

    AStarNode* n = nav_path[static_cast<size_t>(nav_index) + 1];
    // A node's x and y are local x and z on the board.
    Vector3 d = Vector3(static_cast<float>(n->x), 0, static_cast<float>(n->y)) - transform()->localPosition();
    float angle = Vec3::Angle(d, transform()->forward());
    // A change of 3 or less leaves the running turn alone, so it is not restarted at every check.
    if (std::fabs(last_angle - angle) > 3) {
        last_angle = angle;
        lookat_rotation = Quat::LookRotation(d, Vec3::up);
        // Share of the turn per second: 120 over an angle of 90 is 1.33, a turn of 0.75 s.
        lerp_speed = per_second_rotate / angle;  // infinite for 0: the next turning step completes it
        lerp_tm = 0;
        finish_lookat = false;
    }
    // The index moves on after the steering, so a monster entering a new cell aims at the
    // following node only from the next check.
    if (!current_node || c->x != current_node->x || c->y != current_node->y) {
        current_node = c;
        nav_index += 1;
    }
}

void ChrP2::LookAt() {
    if (finish_lookat) return;
    const std::optional<Turning> model = ModelTurning();
    LookAt(model ? &*model : nullptr);
}

void ChrP2::LookAt(const Turning* model) {
    if (finish_lookat) return;
    // Handled apart because infinity times a delta time of 0 is NaN, which would never reach 1.
    if (std::isinf(lerp_speed))
        lerp_tm = 1;
    else
        lerp_tm += Time::deltaTime() * lerp_speed;
    if (model) {
        // Blends from the present rotation, not from where the turn began, so each step takes a
        // growing share of what is left. The next line sets the exact goal at the end.
        model->SetWorld(Quat::Lerp(model->World(), lookat_rotation, lerp_tm));
        if (lerp_tm >= 1) model->SetWorld(lookat_rotation);
    }
    if (lerp_tm >= 1) finish_lookat = true;
}

void ChrP2::UpdateNavPath() {
    if (nav_path.empty()) {
        UpdateNavPathForce();
        return;
    }
    // Nodes already passed may become walls without a new search. The max keeps a negative index
    // from turning into a huge unsigned one.
    for (size_t i = static_cast<size_t>(std::max(nav_index, 0)); i < nav_path.size(); ++i) {
        if (nav_path[i]->isWall()) {
            UpdateNavPathForce();
            return;
        }
    }
}

void ChrP2::UpdateNavPathForce() {
    AStarNode* c = CurrentCell();
    GameState* gs = GameState::Instance.get();
    // Every route gets the same room (more if it is longer), so walkers planning from anywhere
    // take and give back memory of one size: a crowd whose mix of long and short routes shifts
    // still finds it recycled.
    PoolVector<AStarNode*> path;
    path.reserve(kRouteRoom);
    if (c && gs->grid_end) FindPath::Instance->FindingPath(c, gs->grid_end, path);
    // A failed search keeps the old route; only a monster that has none at all is removed.
    if (!path.empty()) {
        nav_path = std::move(path);
        nav_index = 0;
    } else if (nav_path.empty()) {
        Player::Instance->DeleteItemP2(this);
        Delete();
    }
}

void ChrP2::Stop() {
    if (animator) animator->speed = 0;
    is_stop = true;
}

void ChrP2::Resume() {
    is_stop = false;
    frame_damage = 0;
    if (animator) animator->speed = 1;
}

void ChrP2::Death() {
    // The body outlives this call, since Sink only starts timers, so MonsterDeath still gets a
    // live object. is_death makes later updates return early.
    Player::Instance->DeleteItemP2(this);
    is_death = true;
    if (is_show_hp_bar) {
        if (Transform* bar = transform()->Find("hp_bar")) World::Current().Destroy(bar->gameObject());
    }
    SetAnimDeath();
    Sink(0.05f);
    Player::Instance->MonsterDeath(this);
}

void ChrP2::Sink(float depth) {
    // With death_delay 2, the body drops by depth in one step at 2 s and is deleted at 4 s.
    StartCoroutine(GameState::Invoke_Method([this] { Delete(); }, 2 * death_delay));
    StartCoroutine(GameState::Invoke_Method(
        [this, depth] {
            Vector3 p = transform()->position();
            p.y -= depth;
            transform()->SetPosition(p);
        },
        death_delay));
}

void ChrP2::TriggerAttack() {
    attack_interval_time += Time::deltaTime();
    if (attack_interval_time >= attack_interval) {
        // The wait starts again even when there is no target to attack.
        attack_interval_time = 0;
        if (find_attack_target) SetAnimAttack();
    }
}

void ChrP2::SetAnimState(AnimState state, int value) { SetAnimState(state, "animation", value); }

void ChrP2::SetAnimState(AnimState state, const char* parameter, int value) {
    // Lets Update ask for a pose every frame at no cost. Only the state is compared, so a
    // different value under the same state is not written.
    if (anim_state == state) return;
    SetAnimInteger(parameter, value);
    anim_state = state;
}

void ChrP2::SetAnimIdle() { SetAnimState(AnimState::Idle, 1); }
void ChrP2::SetAnimWalk() { SetAnimState(AnimState::Walk, 18); }
void ChrP2::SetAnimRun() { SetAnimState(AnimState::Runing, 15); }
void ChrP2::SetAnimAttack() { SetAnimState(AnimState::Attack, 11); }
void ChrP2::SetAnimDeath() { SetAnimState(AnimState::Death, 6); }

}  // namespace td
