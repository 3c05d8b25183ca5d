/*
 * Reproduces a recorded run by feeding its actions back into a world tick by tick. Begin restores
 * the start and boots the level, or Attach joins a run already going; one of them must succeed
 * first, since they set base_frame_, from which ticks are counted, and step_actions_. BeforeTick
 * then moves through the action list ahead of each step: keys go straight into Input, input-phase
 * clicks are posted to the world, and clicks made during steps wait in ReplayStepActions until its
 * Update. Both click paths end in Perform, which finds the object by its path.
 */
#include "replay/ReplayPlayer.h"

#include "board/GameBoot.h"
#include "core/GameState.h"
#include "engine/Component.h"
#include "engine/GameObject.h"
#include "engine/Input.h"
#include "engine/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "interaction/ClickFloor.h"
#include "presentation/UIEventListener.h"
#include "replay/ObjectPath.h"
#include "waves/MixedWaves.h"

#include <algorithm>

namespace td {

// Carries out the actions that were made during a frame's steps, in the place among the
// components' steps where the bot (made at the same point after the boot) made them.
class ReplayStepActions : public Component {
    COMPONENT(ReplayStepActions)
public:
    ReplayPlayer* player = nullptr;
    std::vector<ReplayAction> due;

    void Update() override {
        // Moved out before the loop, so an action that leads to a push into due cannot change the
        // vector being walked.
        auto now = std::move(due);
        due.clear();
        if (player)
            for (const ReplayAction& a : now) player->Perform(a);
    }
};

ReplayPlayer::ReplayPlayer(World& world, Replay replay) : world_(world), replay_(std::move(replay)) {
    // Reads replay_ because the parameter has already been moved from.
    last_tick_ = replay_.end ? replay_.end->tick : replay_.last_tick;
}

ReplayPlayer::~ReplayPlayer() {
    for (int k : held_keys_) Input::SetKey(static_cast<Key>(k), false);
    // The component belongs to the world and can outlive this player; with a null player its
    // Update drops what is queued, and a later Attach can adopt it.
    if (step_actions_ && World::HasCurrent()) step_actions_->player = nullptr;
}

void ReplayPlayer::ApplyStart() {
    const ReplayStart& s = replay_.start;
    if (GameState* gs = GameState::Instance.get()) {
        SaveJson& save = gs->saveJson;
        // Overwrites every bool in the save: true when its name is in the record's list, false
        // otherwise, so flags of the current save do not leak into the run.
        SaveJson::VisitMembers(save, [&](const char* name, auto& field) {
            if constexpr (std::is_same_v<std::decay_t<decltype(field)>, bool>)
                field = std::find(s.unlocked.begin(), s.unlocked.end(), name) != s.unlocked.end();
        });
        save.gem = s.gems;
    }
    world_.time.time = s.time;
    world_.time.realtime = s.realtime;
    world_.random.SetState(s.random);
}

bool ReplayPlayer::Begin(std::string& error) {
    MixedWaves::SwitchOnForThisRun(replay_.start.mixed_waves);
    GameBoot* boot = GameBoot::Instance.get();
    const LevelLayout* layout = boot ? boot->LayoutOfLevel(replay_.start.level) : nullptr;
    if (!layout) {
        error = "level " + std::to_string(replay_.start.level) + " cannot be booted";
        return false;
    }
    const int level = replay_.start.level, routine = layout->routine;
    if (replay_.start.boot_in_input) {
        // The posted boot runs inside the next step, whose frame number is one higher. At frame 40
        // the base becomes 41, so that step is tick 0; a boot done right here makes the next step
        // tick 1.
        base_frame_ = world_.time.frame + 1;
        world_.PostInput([this, level, routine] {
            ApplyStart();
            if (GameBoot* b = GameBoot::Instance.get()) b->BootCheckPoint(routine, level);
        });
    } else {
        base_frame_ = world_.time.frame;
        ApplyStart();
        boot->BootCheckPoint(routine, level);
    }
    step_actions_ = world_.CreateObject("ReplayStepActions")->AddComponent<ReplayStepActions>();
    step_actions_->player = this;
    return true;
}

void ReplayPlayer::Attach(int64_t tick) {
    // Chosen so that tick() returns the given tick: at frame 5000 and tick 1200 the base is 3800.
    base_frame_ = world_.time.frame - tick;
    for (ReplayStepActions* s : world_.FindObjectsOfType<ReplayStepActions>())
        if (!s->player) step_actions_ = s;
    if (!step_actions_) step_actions_ = world_.CreateObject("ReplayStepActions")->AddComponent<ReplayStepActions>();
    step_actions_->player = this;
}

int64_t ReplayPlayer::tick() const { return world_.time.frame - base_frame_; }

void ReplayPlayer::BeforeTick() {
    // Keys from the previous call are released here, so a replayed key is held for one step only.
    for (int k : held_keys_) Input::SetKey(static_cast<Key>(k), false);
    held_keys_.clear();
    Input::NewFrame();
    const int64_t coming = tick() + 1;
    const auto& actions = replay_.actions;
    while (next_ < actions.size() && actions[next_].tick < coming) ++next_;  // before a seek's start
    // next_ never moves back, so the actions must be in tick order.
    for (; next_ < actions.size() && actions[next_].tick == coming; ++next_) {
        const ReplayAction& a = actions[next_];
        if (a.kind == ReplayAction::Kind::Key) {
            const Key key = Input::KeyFromName(a.what);
            if (key == Key::None) continue;
            Input::SetKey(key, true);
            held_keys_.push_back(static_cast<int>(key));
        } else if (a.in_steps) {
            step_actions_->due.push_back(a);
        } else {
            world_.PostInput([this, a] { Perform(a); });
        }
    }
}

void ReplayPlayer::Perform(const ReplayAction& a) {
    GameObject* obj = FindObjectByPath(world_, a.what);
    // Only the first failure is kept, as later ones may merely follow from it; playing goes on
    // regardless.
    auto fail = [&](const std::string& why) {
        if (failure_.empty()) failure_ = "tick " + std::to_string(a.tick) + ": " + why + " " + a.what;
    };
    if (!obj) return fail("this game has no object");
    PointerEventData e;
    e.pointerId = -1;
    e.eligibleForClick = true;
    e.pointerPress = Ref<GameObject>(obj);
    e.pointerPressRaycast.gameObject = Ref<GameObject>(obj);
    e.pointerPressRaycast.worldPosition = a.point;
    e.pointerCurrentRaycast = e.pointerPressRaycast;
    // A case returns once its component has taken the click; a missing component breaks out to the
    // failure below.
    switch (a.kind) {
        case ReplayAction::Kind::Button:
            if (Button* b = obj->GetComponent<Button>()) return b->Press();
            break;
        case ReplayAction::Kind::Toggle:
            if (Toggle* t = obj->GetComponent<Toggle>()) return t->OnPointerClick(e);
            break;
        case ReplayAction::Kind::Listener:
            if (UIEventListener* l = obj->GetComponent<UIEventListener>()) return l->OnPointerClick(e);
            break;
        case ReplayAction::Kind::Floor:
            if (ClickFloor* f = obj->GetComponent<ClickFloor>()) return f->OnPointerClick(e);
            break;
        case ReplayAction::Kind::Key: return;
    }
    fail(std::string("nothing to ") + ReplayActionKindName(a.kind) + " on");
}

}  // namespace td
