// Type tests on components without a dynamic_cast each time: the UI walks every object of
// every canvas each frame, and failing casts are most of that walk's cost. The answer depends
// only on the component's dynamic type, so it is kept per type.
//
//   if (Graphic* g = FastCast<Graphic>(component)) ...
#pragma once

#include "engine/Component.h"
#include "engine/GameObject.h"

#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace td {

template <class T>
T* FastCast(Component* c) {
    if (!c) return nullptr;
    static std::unordered_map<const std::type_info*, bool> is_t;
    // The class asked about last, in front of the table: a caller walking a row of cards or a
    // chain of parents asks about one class many times over.
    static const std::type_info* last_type = nullptr;
    static bool last_is_t = false;
    const std::type_info* type = &typeid(*c);
    if (type != last_type) {
        auto it = is_t.find(type);
        if (it == is_t.end()) it = is_t.emplace(type, dynamic_cast<T*>(c) != nullptr).first;
        last_type = type;
        last_is_t = it->second;
    }
    if (!last_is_t) return nullptr;
    // Components derive from Component without virtual bases, so this is exact; interfaces
    // (handlers, filters) need the real cast to find their sub-object.
    if constexpr (std::is_base_of_v<Component, T>)
        return static_cast<T*>(c);
    else
        return dynamic_cast<T*>(c);
}

template <class T>
const T* FastCast(const Component* c) {
    return FastCast<T>(const_cast<Component*>(c));
}

// The first component of type T on `obj`.
template <class T>
T* FastGet(const GameObject* obj) {
    if (!obj) return nullptr;
    for (const auto& c : obj->components())
        if (T* t = FastCast<T>(c.get())) return t;
    return nullptr;
}

}  // namespace td
