#pragma once
// What the explorer knows of the screen: the same map `--ui-tree` writes, read back into the
// places a touch may go. Nothing else of the layout is known to it.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace zd {

using Json = nlohmann::json;

struct MapEntry {
    std::string path;
    std::string name;
    float x = 0, y = 0, w = 0, h = 0;  // design pixels, origin top-left
    bool taps = false;                 // a tap at its centre reaches it
    bool enabled = true;               // false when the map says its button is switched off
    std::vector<std::string> calls;    // "Method(arg)" of each bound call
    float cx() const { return x + w / 2; }
    float cy() const { return y + h / 2; }
};

struct ExploreMap {
    std::vector<std::string> stack;
    std::vector<MapEntry> entries;
    /// Entries a tap reaches, on the design screen.
    std::vector<const MapEntry*> Reachable() const;
    /// Reachable entries that look like a place to drop on: a hand, a nail or a finger by name.
    std::vector<const MapEntry*> DropTargets() const;
};

/// Reads a map (UiTree's JSON). Every list of entries in it is read, so objects the map lists
/// besides widgets are places to touch too.
ExploreMap ReadExploreMap(const Json& tree);

}  // namespace zd
