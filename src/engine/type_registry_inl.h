#pragma once
// Template parts of the registry that need the complete object types.
#include "engine/game_object.h"

namespace zd {

void ReportBadArgument(const Component& c, const std::string& method, const Value& v);

/// Turns a referenced object into the wanted kind: an object's component of type U, a component's
/// object, or the object itself.
template <class U>
U* AdaptObject(Object* o) {
    if (!o) return nullptr;
    if (U* u = dynamic_cast<U*>(o)) return u;
    if constexpr (std::is_base_of_v<Component, U>) {
        if (auto* go = dynamic_cast<GameObject*>(o)) return go->GetComponent<U>();
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->GetComponent<U>();
    } else if constexpr (std::is_same_v<U, GameObject>) {
        if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject();
    }
    return nullptr;
}

template <class T>
template <class U>
U* FieldTraits<Ref<T>>::AdaptRef(Object* o) {
    return AdaptObject<U>(o);
}

template <class T>
template <class U>
const char* FieldTraits<Ref<T>>::RefTypeName() {
    if constexpr (std::is_same_v<U, GameObject>)
        return "scene object";
    else if constexpr (std::is_same_v<U, Object>)
        return "scene object or component";
    else
        return U::kTypeName;
}

template <class T>
template <class Target>
Target* TypeBuilder<T>::ResolvePointerArg(const Value& v) {
    if (auto* r = std::get_if<Ref<Object>>(&v)) return AdaptObject<Target>(r->get());
    return nullptr;
}

}  // namespace zd
