#pragma once
// Builds objects from parsed scene data (the loader's inner half; the format is in
// docs/scene-format.md). Every key is checked, every reference resolved by local id, by path from
// the file's (or piece's) root, from the scene's roots ("/Name/...") or by file; pieces are
// expanded in place with their overrides. Mistakes are error lines naming file and object path;
// the rest still loads.
#include <deque>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/field_traits.h"
#include "engine/object.h"

namespace zd {

class Component;
class GameObject;
class Transform;

class SceneBuilder {
  public:
    SceneBuilder(std::string file, bool asTemplate) : file_(std::move(file)), asTemplate_(asTemplate) {}

    /// Builds the roots of a parsed document whose shape has been checked. Returns the roots made,
    /// each with whether it is a template.
    std::vector<std::pair<GameObject*, bool>> Build(const Json& doc);

  private:
    // The file or piece a part of the data was written in: its root object and local ids.
    struct Scope {
        std::string file;
        std::vector<GameObject*> roots;  // one for a panel or piece file
        std::map<int64_t, Ref<Object>> ids;
    };
    struct PendingField {
        Ref<Component> component;
        std::string field;
        const Json* value;
        Scope* scope;
        std::string where;
    };

    void Error(const Scope& s, const std::string& where, const std::string& what);
    void ReadMaterials(const Json& mats, Scope& scope);
    LoadContext Context(Scope& scope, const std::string& where);
    Object* Resolve(const Json& ref, Scope& scope, std::string& why);

    GameObject* MakeObject(const Json& o, Transform* parent, bool isTemplate, Scope& scope,
                           const std::string& path, int depth);
    GameObject* MakePiece(const Json& o, Transform* parent, bool isTemplate, Scope& outer,
                          const std::string& path, int depth);
    /// The entry's components and children, made in the scope where the entry is written.
    void MakeContents(const Json& o, GameObject* g, bool isTemplate, Scope& scope, const std::string& path,
                      int depth);
    void ApplyObjectKeys(const Json& o, GameObject* g, Scope& scope, const std::string& where);
    void ApplyObjectKey(const std::string& key, const Json& v, GameObject* g, Scope& scope,
                        const std::string& where);
    void ApplyOverrides(const Json& set, GameObject* pieceRoot, Scope& outer, const std::string& where);
    void MakeComponent(const Json& c, GameObject* g, Scope& scope, const std::string& where);
    void RecordId(const Json& j, Object* o, Scope& scope, const std::string& where);
    void LoadFields();
    const Json* PieceDocument(const std::string& path, std::string& error);

    std::string file_;
    bool asTemplate_;
    std::deque<Scope> scopes_;  // stable addresses: pending fields point at them
    std::vector<PendingField> pending_;
    std::map<std::string, std::unique_ptr<Json>> pieces_;
};

/// Materials by name, shared by every file loaded in the run (a panel uses the scene's materials).
std::map<std::string, std::shared_ptr<class Material>>& SceneMaterials();

}  // namespace zd
