#pragma once

#include "engine/game_object.h"
#include "engine/object.h"

namespace zd {

// Shows or hides an object that may be gone already (a scene reference that was never filled in).
inline void SetActive(const Ref<GameObject>& o, bool on) {
    if (GameObject* g = o.get()) g->SetActive(on);
}

}  // namespace zd
