/*
 * Resolves slash-separated name paths to objects by a depth-first search that backtracks over
 * repeated names. IndexSceneRoots must run before FindFromSceneRoots; the other lookups need only
 * the child lists, cached on first visit. Both maps hold raw pointers and child lists are never
 * refreshed, so use an index only while the trees stay unchanged.
 */
#include "engine/scene_index.h"

#include "engine/scene.h"

namespace zd {

void SceneIndex::IndexSceneRoots() {
    sceneRoots_.clear();
    for (GameObject* g : Scene::Current().Roots()) sceneRoots_[g->name].push_back(g->transform());
}

const SceneIndex::ByName& SceneIndex::ChildrenOf(const Transform* t) {
    // A childless object gets an empty entry too, so it is not scanned again.
    auto [it, made] = children_.try_emplace(t);
    if (made)
        for (Transform* c : t->children()) it->second[c->gameObject()->name].push_back(c);
    return it->second;
}

Transform* SceneIndex::Walk(Transform* from, std::string_view path) {
    if (path.empty()) return from;
    size_t slash = path.find('/');
    std::string first(path.substr(0, slash));
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    // The recursion below adds entries to children_, but a rehash of an unordered_map leaves
    // references to its elements valid.
    const ByName& kids = ChildrenOf(from);
    auto it = kids.find(first);
    if (it == kids.end()) return nullptr;
    for (Transform* c : it->second) {
        if (slash == std::string_view::npos) return c;
        // With two children "A" where only the second holds "B", "A/B" fails in the first and goes
        // on.
        if (Transform* t = Walk(c, rest)) return t;
    }
    return nullptr;
}

GameObject* SceneIndex::FindBelow(GameObject* from, std::string_view path) {
    if (path.empty() || path == ".") return from;
    Transform* t = Walk(from->transform(), path);
    return t ? t->gameObject() : nullptr;
}

GameObject* SceneIndex::FindFromSceneRoots(std::string_view path) {
    // Callers strip any leading slash: "/A" would look for a root with an empty name.
    size_t slash = path.find('/');
    auto it = sceneRoots_.find(std::string(path.substr(0, slash)));
    if (it == sceneRoots_.end()) return nullptr;
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* r : it->second)
        if (GameObject* g = FindBelow(r->gameObject(), rest)) return g;
    return nullptr;
}

GameObject* SceneIndex::FindAmong(const std::vector<GameObject*>& roots, std::string_view path) {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (GameObject* r : roots) {
        // Null roots are skipped.
        if (r && r->name == first)
            if (GameObject* g = FindBelow(r, rest)) return g;
    }
    return nullptr;
}

}  // namespace zd
