/*
 * Runs one object's animation: it keeps the parameter values, the playing state and the time in
 * it, and moves them on with each Advance. A step first tries one parameter transition, then
 * either just adds time or goes through Hop, which alternates between firing clip events and
 * following exit transitions until the step is used up. States and transitions are addressed by
 * index through the controller's resolved tables. Handlers run in the middle of playback and may
 * switch state, so every entry bumps serial_, and FireEvents and Hop stop when it has changed.
 */
#include "engine/Animator.h"

#include "engine/GameObject.h"
#include "engine/Time.h"

#include <algorithm>
#include <cmath>

namespace td {

namespace {
// Guards against a state machine that keeps switching within one frame (exit times of 0)
// and against very fast playback of very short loops.
constexpr int kMaxHopsPerFrame = 64;
constexpr double kMaxLoopsPerFrame = 256;
}  // namespace

// Counts as a state change even for a null controller, so a handler that swaps controllers ends
// the playback that called it. Triggers have no default and start unset.
void Animator::SetController(AnimatorControllerPtr controller) {
    controller_ = std::move(controller);
    triggers_.clear();
    ints_.clear();
    bools_.clear();
    floats_.clear();
    settled_ = false;
    state_ = -1;
    time_ = 0;
    ++serial_;
    if (!controller_) return;
    for (auto& p : controller_->parameters()) {
        switch (p.type) {
            case AnimatorParameterType::Int: ints_[p.name] = p.default_int; break;
            case AnimatorParameterType::Bool: bools_[p.name] = p.default_bool; break;
            case AnimatorParameterType::Float: floats_[p.name] = p.default_float; break;
            case AnimatorParameterType::Trigger: break;
        }
    }
    Enter(controller_->DefaultStateIndex());
}

int Animator::GetInteger(const std::string& name) const {
    auto it = ints_.find(name);
    return it == ints_.end() ? 0 : it->second;
}

bool Animator::GetBool(const std::string& name) const {
    auto it = bools_.find(name);
    return it != bools_.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
    auto it = floats_.find(name);
    return it == floats_.end() ? 0.0f : it->second;
}

bool Animator::Play(const std::string& state, std::optional<float> normalizedTime) {
    int i = controller_ ? controller_->FindStateIndex(state) : -1;
    if (i < 0) return false;
    if (!normalizedTime && i == state_) return true;
    Enter(i);
    // Starting at 3.0 in a 0.5 s clip sets 1.5 s of state time. A negative or non-finite time
    // starts at 0, as does a state whose clip has no length.
    if (normalizedTime && std::isfinite(*normalizedTime)) time_ = std::max(0.0, static_cast<double>(*normalizedTime) * ClipLength());
    return true;
}

bool Animator::HasState(const std::string& state) const {
    return controller_ && controller_->FindStateIndex(state) >= 0;
}

const AnimatorState* Animator::State() const {
    if (!controller_ || state_ < 0 || state_ >= static_cast<int>(controller_->states().size())) return nullptr;
    return &controller_->states()[static_cast<size_t>(state_)];
}

const std::string& Animator::currentStateName() const {
    static const std::string none;
    const AnimatorState* s = State();
    return s ? s->name : none;
}

const AnimationClip* Animator::currentClip() const {
    return State() ? controller_->resolved().clip[static_cast<size_t>(state_)] : nullptr;
}

double Animator::ClipLength() const {
    const AnimationClip* c = currentClip();
    return c && std::isfinite(c->length) && c->length > 0 ? c->length : 0.0;
}

bool Animator::ClipLoops() const {
    const AnimationClip* c = currentClip();
    return c && c->loop && ClipLength() > 0;
}

float Animator::normalizedTime() const {
    double len = ClipLength();
    return len > 0 ? static_cast<float>(time_ / len) : 1.0f;
}

float Animator::clipTime() const {
    double len = ClipLength();
    if (len <= 0) return 0;
    // State time itself is not wrapped: at 5 s in a 2 s clip, a loop poses at 1 s and a clip
    // without loop at 2 s.
    return static_cast<float>(ClipLoops() ? std::fmod(time_, len) : std::min(time_, len));
}

std::vector<AnimationClip*> Animator::GetClips() const {
    std::vector<AnimationClip*> out;
    if (controller_)
        for (auto& c : controller_->clips()) out.push_back(c.get());
    return out;
}

AnimationClip* Animator::GetClip(const std::string& name) const { return controller_ ? controller_->FindClip(name) : nullptr; }

bool Animator::AddEvent(const AnimationClip* clip, AnimationEvent event) {
    if (!clip || !controller_) return false;
    for (auto& c : controller_->clips())
        if (c.get() == clip) return c->AddEvent(std::move(event));
    return false;
}

int Animator::AddEventListener(EventListener listener) {
    int id = listeners_.next_id++;
    listeners_.list.emplace_back(id, std::move(listener));
    return id;
}

void Animator::RemoveEventListener(int id) {
    auto& l = listeners_.list;
    l.erase(std::remove_if(l.begin(), l.end(), [id](const auto& p) { return p.first == id; }), l.end());
}

void Animator::Enter(int state) {
    state_ = state;
    time_ = 0;
    ++serial_;
    settled_ = false;
}

bool Animator::Holds(const AnimatorCondition& c) const {
    using M = AnimatorConditionMode;
    auto compare = [&](float v) {
        switch (c.mode) {
            case M::Equals: return v == c.threshold;
            case M::NotEqual: return v != c.threshold;
            case M::Greater: return v > c.threshold;
            case M::Less: return v < c.threshold;
            case M::If: return v != 0;
            case M::IfNot: return v == 0;
        }
        return false;
    };
    switch (c.type) {
        case AnimatorParameterType::Trigger: return GetTrigger(c.parameter) == (c.mode != M::IfNot);
        case AnimatorParameterType::Bool: return GetBool(c.parameter) == (c.mode != M::IfNot);
        case AnimatorParameterType::Int: {
            // Compared as integers; the threshold is stored as a float and cut back to a whole
            // number. If and IfNot fall through to a test against zero.
            int v = GetInteger(c.parameter), t = static_cast<int>(c.threshold);
            switch (c.mode) {
                case M::Equals: return v == t;
                case M::NotEqual: return v != t;
                case M::Greater: return v > t;
                case M::Less: return v < t;
                default: return compare(static_cast<float>(v));
            }
        }
        case AnimatorParameterType::Float: return compare(GetFloat(c.parameter));
    }
    return false;
}

bool Animator::Holds(const AnimatorTransition& t) const {
    // A transition without conditions holds at once, which is what lets a plain exit leave on time
    // alone.
    return std::all_of(t.conditions.begin(), t.conditions.end(), [this](const AnimatorCondition& c) { return Holds(c); });
}

void Animator::Take(const AnimatorTransition& t, int target) {
    for (auto& c : t.conditions)
        if (c.type == AnimatorParameterType::Trigger) triggers_.erase(c.parameter);
    Enter(target);
}

inline bool Animator::Settled() const {
    return settled_ && settled_states_ == controller_->states().size() &&
           settled_transitions_ == controller_->transitions().size();
}

inline bool Animator::MayLeave() const {
    const AnimatorController::Resolved& r = controller_->resolved();
    // Transitions name states, so a state with a repeated name uses the transitions listed under
    // the first one of that name.
    const int current = r.state_of_name[static_cast<size_t>(state_)];
    return current >= 0 && !r.leaving[static_cast<size_t>(current)].empty();
}

inline bool Animator::HasEvents() const {
    const AnimationClip* clip = currentClip();
    return clip && !clip->events().empty();
}

bool Animator::TakeParameterTransition() {
    if (Settled()) return false;
    const AnimatorController::Resolved& r = controller_->resolved();
    const int current = r.state_of_name[static_cast<size_t>(state_)];
    const auto& transitions = controller_->transitions();
    // Transitions from any state come first, then those of the playing state.
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& t = transitions[i];
            bool anyState = r.from[i] == -1;
            // Exit-time transitions of the playing state are left to NextExit; a source name the
            // controller lacks resolves to -2 and matches neither pass.
            if (pass == 0 ? !anyState : (anyState || t.has_exit_time || r.from[i] != current)) continue;
            int target = r.to[i];
            // A condition such as an integer equal to 18 stays true while its state plays; without
            // the self test the state would restart every frame. Unknown targets are passed over.
            if (target < 0 || (anyState && target == state_ && !t.can_transition_to_self)) continue;
            if (!Holds(t)) continue;
            Take(t, target);
            return true;
        }
    }
    // Nothing in this search depends on time, so its failure holds until a setter, Enter or a
    // change of counts undoes it.
    settled_ = true;
    settled_states_ = controller_->states().size();
    settled_transitions_ = transitions.size();
    return false;
}

const AnimatorTransition* Animator::NextExit(double& at, int& target) const {
    const AnimatorController::Resolved& r = controller_->resolved();
    const int current = r.state_of_name[static_cast<size_t>(state_)];
    const AnimatorTransition* best = nullptr;
    // Only the playing state's own transitions (not those from any state) leave at an exit time.
    if (current < 0 || r.leaving[static_cast<size_t>(current)].empty()) return best;
    double len = ClipLength();
    bool loops = ClipLoops();
    const auto& transitions = controller_->transitions();
    for (size_t i : r.leaving[static_cast<size_t>(current)]) {
        const AnimatorTransition& t = transitions[i];
        if (!t.has_exit_time) continue;
        int to = r.to[i];
        if (to < 0 || !Holds(t)) continue;
        // With a 2 s loop and an exit_time of 0.75 the exit lies at 1.5 s; at state time 4 it
        // moves on by two passes to 5.5 s. Without a loop, a state already at 1.8 s leaves at 1.8
        // s.
        double exit = std::max(0.0, static_cast<double>(t.exit_time)) * len;
        // A loop offers its exit once per pass; a clip that has passed its exit leaves now.
        if (loops && time_ > exit) exit += std::ceil((time_ - exit) / len) * len;
        exit = std::max(exit, time_);
        // On a tie the transition added first wins.
        if (!best || exit < at) {
            best = &t;
            at = exit;
            target = to;
        }
    }
    return best;
}

bool Animator::FireEvents(double a, double b, bool throughEnd) {
    const AnimationClip* clip = currentClip();
    if (!clip || clip->events().empty() || b < a) return true;
    double len = ClipLength();
    bool loops = ClipLoops();
    // With a 1 s loop, going from 0.8 to 2.3 covers passes 0 to 2; an event at 0.5 is then due
    // once, at 1.5.
    double firstPass = loops ? std::floor(a / len) : 0;
    double lastPass = loops ? std::min(std::floor(b / len), firstPass + kMaxLoopsPerFrame) : 0;
    auto due = [&](double pass, const AnimationEvent& e, double& at) {
        if (!loops && e.time > len) return false;
        at = pass * len + e.time;
        // The end is left out in plain playback because the next step starts exactly there and
        // would fire the event again. It is included before an exit, when no next step of this
        // state follows.
        if (at < a || at > b || (at == b && !throughEnd)) return false;
        // The start of a pass that will not be played (the state leaves at its end).
        return !(loops && at == b && e.time == 0 && pass > firstPass);
    };
    // Handlers may add events to this clip; fire from a copy of the list as it was.
    std::vector<AnimationEvent> events;
    for (double pass = firstPass; pass <= lastPass; ++pass) {
        for (size_t i = 0; i < clip->events().size(); ++i) {
            double at;
            if (!due(pass, clip->events()[i], at)) continue;
            if (events.empty()) events = clip->events();
            uint64_t serial = serial_;
            time_ = at;
            Deliver(events[i]);
            // serial_ also tells a restart of the same state, which state_ alone would not.
            if (serial_ != serial) return false;
        }
    }
    return true;
}

void Animator::Deliver(const AnimationEvent& e) {
    if (GameObject* obj = gameObject()) {
        for (auto* r : obj->GetComponents<IAnimationEventReceiver>()) {
            auto* c = dynamic_cast<Component*>(r);
            if (c && (c->IsDestroying() || !c->enabled())) continue;
            r->OnAnimationEvent(e);
        }
    }
    // Copied so a handler can add or remove listeners; one removed now still hears this event.
    auto listeners = listeners_.list;
    for (auto& [id, fn] : listeners)
        if (fn) fn(e);
}

void Animator::Advance(float seconds) {
    if (!State()) return;
    // Done before time moves, so the new state gets the whole step, and even a speed of 0 follows
    // parameters.
    if (!Settled()) TakeParameterTransition();
    double remaining = std::max(0.0, static_cast<double>(seconds) * speed);
    {
        // Plain playback, most animators in most frames: a state with no transition of its own
        // and a clip without events only moves on in time (as the first hop of Hop would).
        const AnimatorController::Resolved& r = controller_->resolved();
        const size_t s = static_cast<size_t>(state_);
        const int current = r.state_of_name[s];
        const AnimationClip* clip = r.clip[s];
        if ((current < 0 || r.leaving[static_cast<size_t>(current)].empty()) && (!clip || clip->events().empty())) {
            double rate = std::max(0.0f, controller_->states()[s].speed);
            time_ = time_ + remaining * rate;
            return;
        }
    }
    Hop(remaining);
}

void Animator::Hop(double remaining) {
    // At the cap the rest of the step is dropped and the next frame goes on from the state
    // reached.
    for (int hop = 0; hop < kMaxHopsPerFrame; ++hop) {
        double rate = std::max(0.0f, State()->speed);
        double end = time_ + remaining * rate;
        double exitAt = 0;
        int target = -1;
        const AnimatorTransition* exit = MayLeave() ? NextExit(exitAt, target) : nullptr;
        if (!exit || exitAt > end) {
            // A false result means a handler changed the state; its new time must not be
            // overwritten.
            if (!HasEvents() || FireEvents(time_, end, false)) time_ = end;
            return;
        }
        // Turns state time back into step time: at rate 2, going from 0.5 to an exit at 1.5 uses
        // 0.5 s, so a step of 0.8 s leaves 0.3 s for the next state at its own rate. At rate 0 an
        // exit within reach is due now and uses nothing.
        double used = rate > 0 ? (exitAt - time_) / rate : 0.0;
        AnimatorTransition chosen = *exit;  // handlers may add to the controller
        // The handler's choice of state wins over the exit, and the rest of the step is dropped.
        if (!FireEvents(time_, exitAt, true)) return;
        remaining = std::max(0.0, remaining - used);
        Take(chosen, target);
    }
}

void Animator::LateUpdate() { Advance(Time::deltaTime()); }

}  // namespace td
