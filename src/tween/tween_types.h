#pragma once
// Registers the tween layer's component types (the runner and TweenAnimation) with the type registry.
namespace zd {
void RegisterTweenTypes();
}
