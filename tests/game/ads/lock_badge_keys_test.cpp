// Timed lock badges keep their countdown under the item's name followed by its grandparent's name,
// so every list that adds badges must sit under a parent of its own name across the whole game.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// A piece entry as the loader makes it: the piece's root with the entry's name, components,
// children and the name and field overrides of its "set" (the ones a badge key depends on).
json* FindByPath(json& o, const std::string& path) {
    json* at = &o;
    size_t from = 0;
    while (from < path.size()) {
        size_t slash = path.find('/', from);
        std::string name = path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
        json* next = nullptr;
        for (json& k : (*at)["children"])
            if (k.value("name", "") == name) next = &k;
        if (!next) return nullptr;
        at = next;
        from = slash == std::string::npos ? path.size() : slash + 1;
    }
    return at;
}

json Expand(const json& entry) {
    if (!entry.contains("piece")) return entry;
    std::ifstream in(fs::path(ZD_SOURCE_ASSETS) / (entry["piece"].get<std::string>() + ".json"));
    json o = json::parse(in)["objects"][0];
    if (entry.contains("name")) o["name"] = entry["name"];
    for (const char* list : {"components", "children"})
        if (entry.contains(list))
            for (const json& x : entry[list]) o[list].push_back(x);
    const json set = entry.value("set", json::object());
    for (const auto& [key, value] : set.items()) {
        size_t colon = key.find(':');
        json* target = FindByPath(o, colon == std::string::npos ? "" : key.substr(0, colon));
        std::string rest = colon == std::string::npos ? key : key.substr(colon + 1);
        size_t dot = rest.find('.');
        if (!target) continue;
        if (rest == "name") (*target)["name"] = value;
        if (dot == std::string::npos) continue;
        for (json& c : (*target)["components"])
            if (c.value("type", "") == rest.substr(0, dot)) {
                c["fields"][rest.substr(dot + 1)] = value;
                break;
            }
    }
    return o;
}

// Each object holding an ItemList with a lock badge: the name of the grid's parent, and where it is.
void Collect(const json& entry, std::vector<std::string>& path,
             std::multimap<std::string, std::string>& out) {
    const json o = Expand(entry);
    path.push_back(o.value("name", o.value("piece", std::string("?"))));
    for (const json& c : o.value("components", json::array()))
        if (c.value("type", "") == "ItemList" && c.contains("fields") && c["fields"].contains("lockBadge")) {
            std::string where;
            for (const auto& p : path) where += "/" + p;
            out.emplace(path.size() >= 2 ? path[path.size() - 2] : "", where);
        }
    for (const json& k : o.value("children", json::array())) Collect(k, path, out);
    path.pop_back();
}

TEST(LockBadgeKeys, EveryBadgedListHasAGrandparentNameOfItsOwn) {
    std::multimap<std::string, std::string> parents;
    int lists = 0;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZD_SOURCE_ASSETS) / "scene")) {
        // Pieces count where they are used, once per use.
        if (e.path().extension() != ".json" || e.path().parent_path().filename() == "pieces") continue;
        std::ifstream in(e.path());
        const json file = json::parse(in);
        std::vector<std::string> path;
        for (const json& root : file.value("objects", json::array())) Collect(root, path, parents);
    }
    for (auto it = parents.begin(); it != parents.end(); it = parents.upper_bound(it->first)) {
        ++lists;
        EXPECT_EQ(parents.count(it->first), 1u)
            << "lists under parents named '" << it->first << "' share badge keys";
    }
    EXPECT_GT(lists, 0) << "the salon screens' lists carry lock badges";
}

}  // namespace
