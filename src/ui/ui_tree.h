#pragma once
// A map of what is on screen, for tests, scripted runs and accessibility: every active widget, and
// every tap area a touch can reach whether or not it has a widget (a nail's hit area is only a
// collider and a button), with its object path, name, tag, rectangle (design pixels, origin
// top-left, as input scripts use: the widget's, or for a tap area without one its collider's),
// depth, alpha, whether a tap at the centre of its tap area reaches it, and, for buttons, their
// enabled state and calls: the scene's bound calls, then the listeners added in code (marked
// "code": true, named by what they call). A tap area also has "tapRect" (the bounding rectangle of
// its collider as it lies on screen, turned and scaled) and "tapOutline" (that collider's corners);
// "widget" tells whether the object has one, "picture" names what it shows (or null).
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

/// Writes UiTree to `path` (a temporary file renamed into place), with an info line unless `quiet`.
/// False, with an error line, when the file cannot be written.
bool WriteUiTree(const std::string& path, int frame, const std::vector<std::string>& stack,
                 bool quiet = false);

}  // namespace zd
