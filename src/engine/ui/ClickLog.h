// Every click that reaches a handler that acts on it (a button's press, a toggle, a pointer
// listener, the board's floor), whoever made it: the event system for a mouse or finger, or
// the bot pressing buttons directly. One observer may listen (the run's recorder); it is told
// before the handler acts, so a click that starts a run is not part of that run.
#pragma once

#include "engine/ui/PointerEventData.h"

namespace td {

class GameObject;

class ClickLog {
public:
    enum class Kind { Button, Toggle, Listener, Floor };
    using Observer = void (*)(void* context, Kind kind, GameObject* target, const PointerEventData* e);

    static void SetObserver(Observer observer, void* context) {
        observer_ = observer;
        context_ = context;
    }
    static void Note(Kind kind, GameObject* target, const PointerEventData* e) {
        if (observer_) observer_(context_, kind, target, e);
    }

private:
    static inline Observer observer_ = nullptr;
    static inline void* context_ = nullptr;
};

}  // namespace td
