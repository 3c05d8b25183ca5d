/*
 * Builds the state graph that animators share, either call by call or from JSON, and looks its
 * parts up by name. Clips, states and transitions refer to each other by name; Resolve turns those
 * names into indices and clip pointers, and adding to one of the three lists marks the result
 * stale. FromJson reads clips, states, parameters and transitions in that order, because states
 * check their clips and transitions their states against what is already added. A fault in the
 * data is thrown by the helper that meets it and becomes an error text and a null result in
 * FromJson.
 */
#include "engine/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace td {

AnimatorCondition AnimatorCondition::Trigger(std::string name) {
    return {AnimatorParameterType::Trigger, std::move(name), AnimatorConditionMode::If, 0};
}

// The wanted value is kept in the mode, not the threshold: asking for false gives IfNot, which in
// Animator also holds for a parameter that was never set.
AnimatorCondition AnimatorCondition::Bool(std::string name, bool value) {
    return {AnimatorParameterType::Bool, std::move(name), value ? AnimatorConditionMode::If : AnimatorConditionMode::IfNot, 0};
}

AnimatorCondition AnimatorCondition::Int(std::string name, AnimatorConditionMode mode, int value) {
    return {AnimatorParameterType::Int, std::move(name), mode, static_cast<float>(value)};
}

AnimatorCondition AnimatorCondition::Float(std::string name, AnimatorConditionMode mode, float value) {
    return {AnimatorParameterType::Float, std::move(name), mode, value};
}

// The clip is a shared object of its own, so the returned pointer stays good when more clips are
// added. A repeated name is accepted, but FindClip gives the first.
AnimationClip* AnimatorController::AddClip(std::string name, float length, bool loop) {
    clips_.push_back(std::make_shared<AnimationClip>(std::move(name), length, loop));
    resolved_.made = false;
    return clips_.back().get();
}

AnimatorState& AnimatorController::AddState(std::string name, std::string clip, float speed) {
    if (clip.empty()) clip = name;
    states_.push_back({std::move(name), std::move(clip), speed});
    resolved_.made = false;
    return states_.back();
}

// Name and type together identify a parameter: a second int "x" replaces the first, while a bool
// of the same name stands beside it. The resolved indices hold no parameters, so they stay.
void AnimatorController::AddParameter(AnimatorParameter parameter) {
    for (auto& p : parameters_) {
        if (p.name == parameter.name && p.type == parameter.type) {
            p = std::move(parameter);
            return;
        }
    }
    parameters_.push_back(std::move(parameter));
}

// Leaves an existing parameter alone, so a default set by AddParameter survives; the other way
// round, AddParameter replaces the plain one made here.
void AnimatorController::Declare(const std::string& name, AnimatorParameterType type) {
    for (auto& p : parameters_)
        if (p.name == name && p.type == type) return;
    AnimatorParameter p;
    p.name = name;
    p.type = type;
    parameters_.push_back(std::move(p));
}

AnimatorTransition& AnimatorController::AddTransition(AnimatorTransition transition) {
    for (auto& c : transition.conditions) Declare(c.parameter, c.type);
    transitions_.push_back(std::move(transition));
    resolved_.made = false;
    return transitions_.back();
}

// No source state is given, so the transition applies from any state.
AnimatorTransition& AnimatorController::MapInteger(const std::string& parameter, int value, const std::string& state) {
    AnimatorTransition t;
    t.to = state;
    t.conditions.push_back(AnimatorCondition::Int(parameter, AnimatorConditionMode::Equals, value));
    return AddTransition(std::move(t));
}

AnimatorTransition& AnimatorController::MapBool(const std::string& parameter, bool value, const std::string& state) {
    AnimatorTransition t;
    t.to = state;
    t.conditions.push_back(AnimatorCondition::Bool(parameter, value));
    return AddTransition(std::move(t));
}

AnimatorTransition& AnimatorController::MapTrigger(const std::string& trigger, const std::string& state) {
    AnimatorTransition t;
    t.to = state;
    t.conditions.push_back(AnimatorCondition::Trigger(trigger));
    // Taking the transition consumes the trigger, so re-entry happens once per trigger; a second
    // "attack" during the attack state starts it over.
    t.can_transition_to_self = true;
    return AddTransition(std::move(t));
}

// exitTime counts clip lengths: 0.9 on a 2 s clip leaves at 1.8 s. With no condition, time alone
// decides.
AnimatorTransition& AnimatorController::AddExit(const std::string& from, const std::string& to, float exitTime) {
    AnimatorTransition t;
    t.from = from;
    t.to = to;
    t.has_exit_time = true;
    t.exit_time = exitTime;
    return AddTransition(std::move(t));
}

int AnimatorController::DefaultStateIndex() const {
    if (states_.empty()) return -1;
    int i = FindStateIndex(default_state_);
    // A default that names no state falls back to the first one added.
    return i < 0 ? 0 : i;
}

int AnimatorController::FindStateIndex(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].name == name) return static_cast<int>(i);
    return -1;
}

AnimationClip* AnimatorController::FindClip(const std::string& name) const {
    for (auto& c : clips_)
        if (c->name == name) return c.get();
    return nullptr;
}

// Adding a state, clip or transition (the only ways the lists change) drops the indices.
const AnimatorController::Resolved& AnimatorController::Resolve() const {
    Resolved& r = resolved_;
    r.made = true;
    r.states = states_.size();
    r.clips = clips_.size();
    r.transitions = transitions_.size();
    r.state_of_name.clear();
    r.clip.clear();
    for (const AnimatorState& s : states_) {
        // For states named idle, run and run this gives 0, 1, 1, so the duplicate shares the first
        // one's transitions. The clip pointer is null when no clip has the wanted name.
        r.state_of_name.push_back(FindStateIndex(s.name));
        r.clip.push_back(FindClip(s.clip));
    }
    r.from.clear();
    r.to.clear();
    for (const AnimatorTransition& t : transitions_) {
        const int from = FindStateIndex(t.from);
        // Any state is -1, a name that no state has is -2. Keeping them apart stops a misspelt
        // source from turning into a transition from everywhere.
        r.from.push_back(t.from.empty() ? -1 : from < 0 ? -2 : from);
        r.to.push_back(FindStateIndex(t.to));
    }
    // Indices go in ascending order, which keeps the order of adding for ties in
    // Animator::NextExit. Any-state transitions appear in none of these lists.
    r.leaving.assign(states_.size(), {});
    for (size_t i = 0; i < r.from.size(); ++i)
        if (r.from[i] >= 0) r.leaving[static_cast<size_t>(r.from[i])].push_back(i);
    return r;
}

// ---- reading from data ----

namespace {

using nlohmann::json;

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const json& Member(const json& obj, const char* key, const std::string& where) {
    if (!obj.is_object() || !obj.contains(key)) throw Fault(where + ": missing \"" + key + "\"");
    return obj.at(key);
}

std::string Text(const json& obj, const char* key, const std::string& where) {
    const json& v = Member(obj, key, where);
    if (!v.is_string()) throw Fault(where + ": \"" + key + "\" must be a string");
    return v.get<std::string>();
}

// An absent key gives the fallback, a present one of the wrong type throws. For bool only true and
// false pass, not 1 or 0; a fraction read as int loses its decimals, 2.7 becoming 2.
template <class T>
T Number(const json& obj, const char* key, T fallback, const std::string& where) {
    if (!obj.contains(key)) return fallback;
    const json& v = obj.at(key);
    if constexpr (std::is_same_v<T, bool>) {
        if (!v.is_boolean()) throw Fault(where + ": \"" + key + "\" must be true or false");
    } else if (!v.is_number()) {
        throw Fault(where + ": \"" + key + "\" must be a number");
    }
    return v.get<T>();
}

const json& List(const json& data, const char* key) {
    // Static because a reference is returned; an absent list reads as an empty one, which makes
    // every list optional.
    static const json empty = json::array();
    if (!data.contains(key)) return empty;
    const json& v = data.at(key);
    if (!v.is_array()) throw Fault(std::string("\"") + key + "\" must be a list");
    return v;
}

std::string Where(const char* list, size_t i, const json& entry) {
    // Gives texts such as states[2] "run". The entry has not been checked yet, so the name is
    // added only if it is really there.
    std::string w = std::string(list) + "[" + std::to_string(i) + "]";
    if (entry.is_object() && entry.contains("name") && entry.at("name").is_string())
        w += " \"" + entry.at("name").get<std::string>() + "\"";
    return w;
}

AnimatorParameterType ParseType(const std::string& s, const std::string& where) {
    if (s == "float") return AnimatorParameterType::Float;
    if (s == "int") return AnimatorParameterType::Int;
    if (s == "bool") return AnimatorParameterType::Bool;
    if (s == "trigger") return AnimatorParameterType::Trigger;
    throw Fault(where + ": unknown parameter type \"" + s + "\"");
}

AnimatorConditionMode ParseMode(const std::string& s, const std::string& where) {
    if (s == "equals") return AnimatorConditionMode::Equals;
    if (s == "not_equal") return AnimatorConditionMode::NotEqual;
    if (s == "greater") return AnimatorConditionMode::Greater;
    if (s == "less") return AnimatorConditionMode::Less;
    throw Fault(where + ": unknown mode \"" + s + "\"");
}

// A condition names its parameter under its type's key: {"trigger": "death"},
// {"bool": "open", "value": true}, {"int": "anim_state", "mode": "equals", "value": 2}.
AnimatorCondition ParseCondition(const json& c, const std::string& where) {
    // Keys are tried in the order trigger, bool, int, float, and the first one found decides; a
    // second one in the same entry is ignored.
    if (c.contains("trigger")) return AnimatorCondition::Trigger(Text(c, "trigger", where));
    if (c.contains("bool")) return AnimatorCondition::Bool(Text(c, "bool", where), Number<bool>(c, "value", true, where));
    std::string mode = c.contains("mode") ? Text(c, "mode", where) : "equals";
    if (c.contains("int"))
        return AnimatorCondition::Int(Text(c, "int", where), ParseMode(mode, where), Number<int>(c, "value", 0, where));
    if (c.contains("float"))
        return AnimatorCondition::Float(Text(c, "float", where), ParseMode(mode, where), Number<float>(c, "value", 0, where));
    throw Fault(where + ": a condition needs \"trigger\", \"bool\", \"int\" or \"float\"");
}

void CheckState(const AnimatorController& c, const std::string& name, const std::string& where) {
    if (c.FindStateIndex(name) < 0) throw Fault(where + ": no state \"" + name + "\"");
}

void ReadClips(AnimatorController& c, const json& data) {
    const json& clips = List(data, "clips");
    for (size_t i = 0; i < clips.size(); ++i) {
        std::string where = Where("clips", i, clips[i]);
        // The length has to be set before the events are added, because AddEvent clamps against
        // it: on a 1 s clip an event at 1.4 lands at 1.
        AnimationClip* clip = c.AddClip(Text(clips[i], "name", where), Number<float>(clips[i], "length", 1, where),
                                        Number<bool>(clips[i], "loop", false, where));
        if (clip->length < 0) throw Fault(where + ": negative length");
        const json& events = List(clips[i], "events");
        for (size_t e = 0; e < events.size(); ++e) {
            std::string ew = where + " events[" + std::to_string(e) + "]";
            AnimationEvent ev;
            ev.time = Number<float>(events[e], "time", 0, ew);
            ev.function_name = Text(events[e], "function", ew);
            ev.int_parameter = Number<int>(events[e], "int", 0, ew);
            ev.float_parameter = Number<float>(events[e], "float", 0, ew);
            if (events[e].contains("string")) ev.string_parameter = Text(events[e], "string", ew);
            clip->AddEvent(std::move(ev));
        }
    }
}

void ReadStates(AnimatorController& c, const json& data) {
    const json& states = List(data, "states");
    for (size_t i = 0; i < states.size(); ++i) {
        std::string where = Where("states", i, states[i]);
        std::string name = Text(states[i], "name", where);
        std::string clip = states[i].contains("clip") ? Text(states[i], "clip", where) : name;
        if (!c.FindClip(clip)) throw Fault(where + ": no clip \"" + clip + "\"");
        c.AddState(name, clip, Number<float>(states[i], "speed", 1, where));
    }
    // With no states listed, each clip gets a state of its own name, so a file of clips alone can
    // be played by name.
    if (states.empty())
        for (auto& clip : c.clips()) c.AddState(clip->name);
    if (data.contains("default")) {
        std::string def = Text(data, "default", "controller");
        CheckState(c, def, "\"default\"");
        c.SetDefaultState(def);
    }
}

void ReadParameters(AnimatorController& c, const json& data) {
    const json& params = List(data, "parameters");
    for (size_t i = 0; i < params.size(); ++i) {
        std::string where = Where("parameters", i, params[i]);
        AnimatorParameter p;
        p.name = Text(params[i], "name", where);
        p.type = ParseType(Text(params[i], "type", where), where);
        if (p.type == AnimatorParameterType::Float) p.default_float = Number<float>(params[i], "default", 0, where);
        if (p.type == AnimatorParameterType::Int) p.default_int = Number<int>(params[i], "default", 0, where);
        if (p.type == AnimatorParameterType::Bool) p.default_bool = Number<bool>(params[i], "default", false, where);
        c.AddParameter(std::move(p));
    }
}

void ReadTransitions(AnimatorController& c, const json& data) {
    // Map entries are the short form for one condition from any state, such as int "animation"
    // with value 18 leading to state "run". They are added before the transitions list, so they
    // win when both hold in the same step.
    const json& map = List(data, "map");
    for (size_t i = 0; i < map.size(); ++i) {
        std::string where = "map[" + std::to_string(i) + "]";
        std::string state = Text(map[i], "state", where);
        CheckState(c, state, where);
        AnimatorTransition t;
        t.to = state;
        t.conditions.push_back(ParseCondition(map[i], where));
        // An int or bool keeps its value after the switch and would restart the state again and
        // again; a trigger is consumed.
        t.can_transition_to_self = t.conditions[0].type == AnimatorParameterType::Trigger;
        c.AddTransition(std::move(t));
    }
    const json& list = List(data, "transitions");
    for (size_t i = 0; i < list.size(); ++i) {
        std::string where = "transitions[" + std::to_string(i) + "]";
        AnimatorTransition t;
        if (list[i].contains("from")) {
            t.from = Text(list[i], "from", where);
            CheckState(c, t.from, where);
        }
        t.to = Text(list[i], "to", where);
        CheckState(c, t.to, where);
        // Presence of the key, not its value, decides: an exit_time of 0 still makes an exit
        // transition, due as soon as the state is entered.
        t.has_exit_time = list[i].contains("exit_time");
        t.exit_time = Number<float>(list[i], "exit_time", 1, where);
        t.can_transition_to_self = Number<bool>(list[i], "to_self", false, where);
        const json& when = List(list[i], "when");
        for (size_t k = 0; k < when.size(); ++k)
            t.conditions.push_back(ParseCondition(when[k], where + " when[" + std::to_string(k) + "]"));
        c.AddTransition(std::move(t));
    }
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, std::string* error) {
    auto c = std::make_shared<AnimatorController>();
    try {
        if (!data.is_object()) throw Fault("an animator controller must be an object");
        ReadClips(*c, data);
        ReadStates(*c, data);
        ReadParameters(*c, data);
        ReadTransitions(*c, data);
    } catch (const std::exception& e) {
        // Also reached for exceptions of the JSON library itself, not only Fault. The error
        // pointer may be null.
        if (error) *error = e.what();
        return nullptr;
    }
    return c;
}

}  // namespace td
