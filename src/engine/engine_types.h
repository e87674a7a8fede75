#pragma once
// Registers the engine's own component types (transforms, meshes, colliders, cameras, audio).
namespace zd {
void RegisterEngineTypes();
}
