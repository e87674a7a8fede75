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

// Each object holding an ItemList with a lock badge: the name of the grid's parent, and where it is.
void Collect(const json& o, std::vector<std::string>& path, std::multimap<std::string, std::string>& out) {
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
        if (e.path().extension() != ".json") continue;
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
