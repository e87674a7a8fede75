#pragma once
// Finds objects by name path while a file's fields load. Every reference of a file is resolved
// against trees that hold still during field loading, so the scene's roots are indexed by name once
// and each object's children by name the first time a path passes through it: a load costs the
// number of references plus the number of objects, not their product.
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zd {

class GameObject;
class Transform;

class SceneIndex {
  public:
    /// Indexes the live roots of the current scene by name, in creation order.
    void IndexSceneRoots();

    /// "A/B/C" among the scene's roots: A names a root, the rest walks its children. Where names
    /// repeat, the first match (in creation and child order) whose whole path exists wins.
    GameObject* FindFromSceneRoots(std::string_view path);
    /// "A/B/C" among the given roots (a file's own), the same way.
    GameObject* FindAmong(const std::vector<GameObject*>& roots, std::string_view path);
    /// "B/C" below `from` ("" and "." are `from` itself).
    GameObject* FindBelow(GameObject* from, std::string_view path);

  private:
    using ByName = std::unordered_map<std::string, std::vector<Transform*>>;
    const ByName& ChildrenOf(const Transform* t);
    Transform* Walk(Transform* from, std::string_view path);

    ByName sceneRoots_;
    std::unordered_map<const Transform*, ByName> children_;
};

}  // namespace zd
