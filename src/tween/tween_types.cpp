/*
 * Adds the tween components to the TypeRegistry, with one Add call per component type.
 */
#include "tween/tween_types.h"

#include "engine/type_registry.h"
#include "tween/tween_animation.h"
#include "tween/tween_runner.h"

namespace zd {

void RegisterTweenTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<TweenRunner>();
    r.Add<TweenAnimation>();
}

}  // namespace zd
