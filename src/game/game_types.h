#pragma once
// Registers every game component type with the type registry (and the engine's, ui's and tweens').
namespace zd {
void RegisterGameTypes();
}
