/*
 * Turns the JSON map into a flat list of entries and picks those a touch may aim at.
 * ReadExploreMap walks the top-level arrays, passes each element through ReadEntry and merges
 * entries that share a path. Reachable and DropTargets then filter that list by centre point, the
 * first also by tap flag and the second by name. Both return pointers into `entries`, so the
 * results hold only while the map lives and that vector is unchanged.
 */
#include "app/explore_map.h"

#include <cctype>
#include <map>
#include <nlohmann/json.hpp>

namespace zd {
namespace {

constexpr float kMapDesignWidth = 1280, kMapDesignHeight = 720;

// A string argument goes in without JSON quotes and other values as dumped: method "Open" with arg
// 3 gives "Open(3)". A missing or null arg leaves the bare method name.
std::string CallText(const Json& call) {
    std::string text = call.value("method", std::string());
    const Json& arg = call.contains("arg") ? call["arg"] : Json();
    if (arg.is_string())
        text += "(" + arg.get<std::string>() + ")";
    else if (!arg.is_null())
        text += "(" + arg.dump() + ")";
    return text;
}

bool ReadEntry(const Json& e, MapEntry& out) {
    if (!e.is_object() || !e.contains("rect") || !e["rect"].is_array() || e["rect"].size() != 4) return false;
    for (const Json& v : e["rect"])
        if (!v.is_number()) return false;
    // Where a tap lands: the tap area when the map gives it apart from the picture.
    const Json& r = e.contains("tapRect") && e["tapRect"].is_array() && e["tapRect"].size() == 4
                        ? e["tapRect"]
                        : e["rect"];
    // The loop above covered only "rect", and a tapRect may have been chosen instead; get<float>
    // throws on a value that is not a number.
    for (const Json& v : r)
        if (!v.is_number()) return false;
    out.x = r[0].get<float>(), out.y = r[1].get<float>();
    out.w = r[2].get<float>(), out.h = r[3].get<float>();
    out.path = e.value("path", std::string());
    out.name = e.value("name", std::string());
    out.taps = e.value("taps", false);
    out.enabled = !(e.contains("enabled") && e["enabled"].is_boolean() && !e["enabled"].get<bool>());
    if (e.contains("calls") && e["calls"].is_array())
        for (const Json& c : e["calls"])
            if (c.is_object()) out.calls.push_back(CallText(c));
    return true;
}

// Judged by the centre, with the right and bottom edges excluded: x 1270 and w 20 put the centre
// at 1280, which is off the screen.
bool OnScreen(const MapEntry& e) {
    return e.cx() >= 0 && e.cy() >= 0 && e.cx() < kMapDesignWidth && e.cy() < kMapDesignHeight;
}

std::string Lower(std::string s) {
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which bytes above 127 can be.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

}  // namespace

std::vector<const MapEntry*> ExploreMap::Reachable() const {
    std::vector<const MapEntry*> out;
    for (const MapEntry& e : entries)
        if (e.taps && OnScreen(e)) out.push_back(&e);
    return out;
}

std::vector<const MapEntry*> ExploreMap::DropTargets() const {
    std::vector<const MapEntry*> out;
    for (const MapEntry& e : entries) {
        const std::string n = Lower(e.name);
        if (OnScreen(e) && (n.find("hand") != std::string::npos || n.find("nail") != std::string::npos ||
                            n.find("finger") != std::string::npos))
            out.push_back(&e);
    }
    return out;
}

ExploreMap ReadExploreMap(const Json& tree) {
    ExploreMap map;
    if (!tree.is_object()) return map;
    if (tree.contains("stack") && tree["stack"].is_array())
        for (const Json& s : tree["stack"])
            if (s.is_string()) map.stack.push_back(s.get<std::string>());
    // Paths seen once: an object listed in two lists is one place.
    std::map<std::string, size_t> seen;
    // nlohmann::json keeps object keys sorted, so lists come in alphabetical order, and the first
    // one holding a path supplies its rect, name and calls.
    for (const auto& [key, list] : tree.items()) {
        if (!list.is_array() || key == "stack") continue;
        for (const Json& e : list) {
            MapEntry entry;
            if (!ReadEntry(e, entry)) continue;
            if (auto it = seen.find(entry.path); !entry.path.empty() && it != seen.end()) {
                // The later list may know that a tap reaches it.
                map.entries[it->second].taps = map.entries[it->second].taps || entry.taps;
                continue;
            }
            // An index stays valid when push_back moves the entries, where a pointer would not.
            // Entries with an empty path are never merged, as the test above passes them by.
            seen[entry.path] = map.entries.size();
            map.entries.push_back(std::move(entry));
        }
    }
    return map;
}

}  // namespace zd
