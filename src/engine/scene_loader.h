#pragma once
// Scene, panel and piece files: JSON object trees (format in docs/scene-format.md). A file that is
// not valid JSON, not a regular file, too large, nested too deep, or whose top level is not a scene,
// fails as a whole with "file:line:column: reason"; inside a valid file, an unknown key, component
// type or field, a value of the wrong type, a reference that finds nothing or a picture that does
// not exist is one error line naming the file and the object path, and the rest still loads.
#include <nlohmann/json_fwd.hpp>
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
    /// Files larger than this are refused unread.
    static constexpr size_t kMaxFileBytes = 16u << 20;
    /// JSON nested deeper than this is refused (a real screen is far shallower).
    static constexpr int kMaxJsonDepth = 256;

    /// Loads a file into the current scene. Template files (or roots marked "template") become
    /// template trees that get no lifecycle until copied.
    static SceneLoadResult LoadFile(const std::string& path, bool asTemplate = false);
    static SceneLoadResult LoadText(const std::string& text, const std::string& fileName,
                                    bool asTemplate = false);

    /// Reads and parses a scene-shaped file (an object with an "objects" array) without building
    /// anything. False with "file:line:column: reason" in `error`.
    static bool ParseFile(const std::string& path, nlohmann::json& out, std::string& error);
    static bool ParseText(const std::string& text, const std::string& fileName, nlohmann::json& out,
                          std::string& error);
};

}  // namespace zd
