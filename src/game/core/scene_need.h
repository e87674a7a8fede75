#pragma once
// Handlers of the screens stop at the first scene object or component the scene fails to provide;
// these look one up and write the error line that says which handler, field and type it was.
#include <string>

#include "engine/game_object.h"
#include "platform/log.h"

namespace zd {

/// The object itself, or null with an error line "HANDLER: FIELD is not set".
inline GameObject* NeedObject(GameObject* o, const char* handler, const char* field) {
    if (!o) Log::Error(std::string(handler) + ": " + field + " is not set");
    return o;
}

/// The first T on `o`, or null with an error line naming the handler, the field and the type.
template <class T>
T* NeedComponent(GameObject* o, const char* handler, const char* field) {
    if (!NeedObject(o, handler, field)) return nullptr;
    T* c = o->GetComponent<T>();
    if (!c) {
        std::string type = "collider";
        if constexpr (requires { T::kTypeName; }) type = T::kTypeName;
        Log::Error(std::string(handler) + ": " + field + " '" + o->name + "' has no " + type);
    }
    return c;
}

}  // namespace zd
