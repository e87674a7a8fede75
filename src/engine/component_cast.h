#pragma once
// Casting a component to a class it may be, without a dynamic_cast each time: whether a concrete
// class is a T is found once (by dynamic_cast) and kept in a table per T, indexed by the small
// number each concrete component class gets when its first instance joins an object. Scene lookups
// and the draw walk cast every component of hundreds of objects several times a frame.
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/component.h"

namespace zd {
namespace component_cast_internal {
/// The number of a concrete component class (0, 1, 2... in order of first use).
int TypeSlotOf(const std::type_info& type);
}  // namespace component_cast_internal

/// `c` as a T, or null when it is not one (as dynamic_cast). Runs on the game thread: the tables
/// are not locked.
template <class T>
T* ComponentCast(Component* c) {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, Component>) {
        return c;
    } else {
        const int slot = c->typeSlot();
        if (slot < 0) return dynamic_cast<U*>(c);
        static std::vector<int8_t> known;  // by type slot: 0 not asked yet, 1 a T, -1 not
        if (static_cast<size_t>(slot) >= known.size()) known.resize(static_cast<size_t>(slot) + 1, 0);
        int8_t& k = known[static_cast<size_t>(slot)];
        if (k == 0) k = dynamic_cast<U*>(c) ? 1 : -1;
        if (k < 0) return nullptr;
        if constexpr (requires { static_cast<U*>(std::declval<Component*>()); })
            return static_cast<U*>(c);
        else
            return dynamic_cast<U*>(c);  // an interface beside Component: the offset needs the cast
    }
}

template <class T>
const T* ComponentCast(const Component* c) {
    return ComponentCast<const T>(const_cast<Component*>(c));
}

}  // namespace zd
