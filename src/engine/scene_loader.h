#pragma once
// Scene and template files: JSON object trees (format in docs/scene-format.md). A file that is not
// valid JSON, or whose top level is not a scene, fails as a whole with "file:line:column: reason";
// an unknown component type or field, or a value of the wrong type, inside a valid file is one error
// line and the rest still loads.
#include <string>
#include <vector>

namespace zd {

class GameObject;

struct SceneLoadResult {
    bool ok = false;
    std::string error;               // set when !ok
    std::vector<GameObject*> roots;  // the root objects made, in file order
};

class SceneLoader {
  public:
    /// Loads a file into the current scene. Template files (or roots marked "template") become
    /// template trees that get no lifecycle until copied.
    static SceneLoadResult LoadFile(const std::string& path, bool asTemplate = false);
    static SceneLoadResult LoadText(const std::string& text, const std::string& fileName,
                                    bool asTemplate = false);
};

}  // namespace zd
