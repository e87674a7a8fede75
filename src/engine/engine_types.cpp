/*
 * Adds the engine's component types to the shared TypeRegistry, where GameObject::AddComponent
 * looks them up by name before calling their factories.
 */
#include "engine/engine_types.h"

#include "engine/audio.h"
#include "engine/camera.h"
#include "engine/mesh.h"
#include "engine/physics.h"
#include "engine/type_registry.h"

namespace zd {

void RegisterEngineTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<Transform>();
    r.Add<MeshFilter>();
    r.Add<MeshRenderer>();
    r.Add<BoxCollider>();
    r.Add<MeshCollider>();
    r.Add<Camera>();
    r.Add<AudioSource>();
}

}  // namespace zd
