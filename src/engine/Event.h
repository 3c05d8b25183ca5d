// Listener lists for UI callbacks and game notifications.
//
//   Event<float> onValueChanged;
//   onValueChanged.AddListener([](float v) { volume = v; });
//   onValueChanged.Invoke(0.5f);
//
// Invoke calls every listener in the order they were added. A listener may add or remove
// listeners while the event runs: the calls of that Invoke go to the list as it was when it
// began, so a button that rewires itself on click never sees a half-changed list.
//
// Copying an event (Instantiate copying a Button) gives an empty list: listeners are code
// wired at run time, usually capturing the component that added them, and a copy calling
// into the template's wiring would be wrong.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace td {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) {
        RemoveAllListeners();
        return *this;
    }
    // Moving (a vector of events growing) keeps the listeners.
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Returns an id for RemoveListener.
    int AddListener(Listener listener) {
        if (!listener) return 0;
        Detach();
        list_->push_back({++last_id_, std::move(listener)});
        return last_id_;
    }
    void RemoveListener(int id) {
        Detach();
        std::erase_if(*list_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { list_ = std::make_shared<List>(); }
    size_t listenerCount() const { return list_ ? list_->size() : 0; }

    void Invoke(Args... args) const {
        std::shared_ptr<const List> snapshot = list_;
        if (!snapshot) return;
        for (const Entry& e : *snapshot) e.call(args...);
    }

private:
    struct Entry {
        int id;
        Listener call;
    };
    using List = std::vector<Entry>;

    // Copy on write: an Invoke in progress keeps its own snapshot of the list. A moved-from
    // event has no list and makes a new one when used again.
    void Detach() {
        if (!list_)
            list_ = std::make_shared<List>();
        else if (list_.use_count() > 1)
            list_ = std::make_shared<List>(*list_);
    }

    std::shared_ptr<List> list_ = std::make_shared<List>();
    int last_id_ = 0;
};

}  // namespace td
