#pragma once
// A map of what is on screen, for tests, scripted runs and accessibility: every active widget with
// its object path, name, tag, rectangle (design pixels, origin top-left, as input scripts use), depth,
// alpha, whether a tap at its centre reaches it (a button or collider on its object), and, for
// buttons, their enabled state and bound calls. Objects a tap reaches that have a collider but no
// widget are listed under "colliders", with their collider's rectangle.
//
//   {"frame": 12, "stack": ["MainMenu"], "widgets": [{"path": "MainMenu(Clone)/Front/Play", "name": "Play",
//    "tag": "Untagged", "rect": [530, 290, 220, 220], "depth": 30, "alpha": 1, "taps": true,
//    "enabled": true, "calls": [{"target": "GameNavigationController", "method": "PushPanel",
//    "arg": "SelectionScene"}]}]}
#include <string>
#include <vector>

#include "engine/field_traits.h"

namespace zd {

/// The map of the current scene after frame `frame`; `stack` is the navigation stack, bottom first.
Json UiTree(int frame, const std::vector<std::string>& stack);

/// Writes UiTree to `path` (a temporary file renamed into place). False, with an error line, when
/// the file cannot be written.
bool WriteUiTree(const std::string& path, int frame, const std::vector<std::string>& stack);

}  // namespace zd
