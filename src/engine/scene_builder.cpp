/*
 * Builds objects, components and materials from a parsed JSON document. Build creates the objects
 * and components of a file first and loads component fields last, because a field may refer to
 * something further down. MakeObject recurses through children and hands piece entries to
 * MakePiece, which builds another file's root under a Scope of its own; a Scope holds the ids and
 * roots that references are looked up in. Waiting fields are pointers into JSON and scopes, so
 * both must stay in place until LoadFields is done. Mistakes in the data are logged with their
 * file and path, and building goes on with the rest.
 */
#include "engine/scene_builder.h"

#include <optional>
#include <set>

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/scene_index.h"
#include "engine/scene_loader.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {
namespace {

// Deeper trees are a mistake (or an attack on the stack); real screens are a dozen levels deep.
constexpr int kMaxObjectDepth = 64;

// A key missing from these sets is logged as unknown, but the object is still built. A new key has
// to be added here as well as where it is read.
const std::set<std::string> kObjectKeys{"id",       "name",     "tag",   "layer",      "active",
                                        "position", "rotation", "scale", "components", "children",
                                        "template", "piece",    "set"};
const std::set<std::string> kComponentKeys{"type", "enabled", "id", "fields"};
const std::set<std::string> kMaterialKeys{"properties", "renderQueue", "textures", "color"};
// The keys a piece's "set" may change without naming a component type; each needs its branch in
// ApplyObjectKey.
const std::set<std::string> kOverridableKeys{"name",     "tag",      "layer", "active",
                                             "position", "rotation", "scale"};

// Pieces being expanded, across nested template loads too, so a piece that uses itself stops.
thread_local std::vector<std::string> piecesInUse;

// Objects one load makes, nested files and pieces included: pieces that each hold ten of the next
// grow tenfold a level. The game's scene makes a few thousand.
constexpr int64_t kMaxObjectsPerLoad = 50000;
// Both counters are shared by the builds nested on this thread, so a template loaded on the way
// counts towards the outer load's limit.
thread_local int buildsInProgress = 0;
thread_local int64_t objectsMade = 0;

// Two children of one parent with the same name: a path finds only the first.
void CheckSiblingNames(const Json& list, const std::string& file, const std::string& path) {
    std::set<std::string> seen;
    for (const Json& k : list) {
        // Entries without a name are passed over, though several of them may end up sharing the
        // fallback name.
        if (!k.is_object() || !k.contains("name") || !k["name"].is_string()) continue;
        const std::string name = k["name"].get<std::string>();
        if (!seen.insert(name).second)
            Log::Error(file + ": " + (path.empty() ? std::string("top level") : path) +
                       ": two objects named '" + name + "'; a path finds only the first");
    }
}

std::string Join(const std::string& path, const std::string& name) {
    return path.empty() ? name : path + "/" + name;
}

// Also called on entries not yet known to be objects; MakeObject turns those down afterwards.
std::string NameOf(const Json& o, const std::string& fallback) {
    auto it = o.find("name");
    return it != o.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// Names must match exactly, so a derived class is not found under its base's name. With several of
// one type on an object, the first added is taken.
Component* FirstOfType(GameObject* g, const std::string& type) {
    if (type == "Transform") return g->transform();
    for (const auto& c : g->components())
        if (type == c->GetTypeName()) return c.get();
    return nullptr;
}

GameObject* FindPath(GameObject* from, const std::string& path) {
    // An empty path means the object itself, which is how a "set" key without a path reaches the
    // piece's root.
    if (path.empty() || path == ".") return from;
    Transform* t = from->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

// The index of the load in progress, shared with the files it loads on the way: those are
// templates, so the scene's roots hold still until the outermost load's fields are done.
thread_local SceneIndex* indexInUse = nullptr;

// The outermost instance builds the index and clears the shared pointer when it ends; those inside
// it borrow the index, which saves walking the scene's roots again for each reference.
struct IndexForLoad {
    IndexForLoad() {
        if (indexInUse) return;
        own.emplace();
        own->IndexSceneRoots();
        indexInUse = &*own;
    }
    ~IndexForLoad() {
        if (own) indexInUse = nullptr;
    }
    // indexInUse points into `own`, so a copy would hold an index of its own and clear the pointer
    // too early.
    IndexForLoad(const IndexForLoad&) = delete;
    IndexForLoad& operator=(const IndexForLoad&) = delete;
    SceneIndex& index() { return *indexInUse; }
    std::optional<SceneIndex> own;
};

}  // namespace

// One table for the whole process. A later material of the same name replaces the entry, while
// holders of the earlier one keep theirs.
std::map<std::string, std::shared_ptr<Material>>& SceneMaterials() {
    static std::map<std::string, std::shared_ptr<Material>> table;
    return table;
}

void SceneBuilder::Error(const Scope& s, const std::string& where, const std::string& what) {
    Log::Error(s.file + ": " + where + ": " + what);
}

// The document must have "objects" and must outlive this call, since queued fields point into it.
std::vector<std::pair<GameObject*, bool>> SceneBuilder::Build(const Json& doc) {
    // The outermost build finds 0 and resets the count; a build started inside it finds 1 or more
    // and goes on counting.
    if (buildsInProgress++ == 0) objectsMade = 0;
    // Lowers the counter on any way out, an exception included; otherwise the next load would pass
    // for a nested one and keep the old count.
    struct Leave {
        ~Leave() { --buildsInProgress; }
    } leave;
    Scope& scope = scopes_.emplace_back();
    scope.file = file_;
    for (auto& [key, value] : doc.items())
        if (key != "objects" && key != "materials") Error(scope, "top level", "unknown key '" + key + "'");
    if (doc.contains("materials")) ReadMaterials(doc["materials"], scope);
    std::vector<std::pair<GameObject*, bool>> roots;
    CheckSiblingNames(doc["objects"], scope.file, "");
    for (const Json& o : doc["objects"]) {
        // The builder's own setting wins: a file can make a root a template, but "template": false
        // cannot make a live object in a template load.
        bool isTemplate = asTemplate_;
        if (o.is_object() && o.contains("template")) {
            if (o["template"].is_boolean())
                isTemplate = isTemplate || o["template"].get<bool>();
            else
                Error(scope, NameOf(o, "object"), "\"template\" must be true or false");
        }
        // A root that is refused is left out of both lists, and the following ones are still made.
        if (GameObject* g = MakeObject(o, nullptr, isTemplate, scope, NameOf(o, "GameObject"), 0)) {
            scope.roots.push_back(g);
            roots.push_back({g, isTemplate});
        }
    }
    // By now the ids and roots are recorded, so a field can refer forwards as well as backwards in
    // the file.
    LoadFields();
    return roots;
}

void SceneBuilder::ReadMaterials(const Json& mats, Scope& scope) {
    if (!mats.is_object()) {
        Error(scope, "materials", "expected an object of named materials");
        return;
    }
    // Pairs each material with its JSON for the second pass; the pointers are good as long as the
    // document is.
    std::vector<std::pair<MaterialPtr, const Json*>> made;
    for (auto& [name, m] : mats.items()) {
        if (!m.is_object()) {
            Error(scope, "materials." + name, "expected an object");
            continue;
        }
        for (auto& [key, value] : m.items())
            if (!kMaterialKeys.count(key)) Error(scope, "materials." + name, "unknown key '" + key + "'");
        // Without a list the shader has just the main texture.
        std::set<std::string> props{"_MainTex"};
        if (m.contains("properties")) {
            if (!m["properties"].is_array()) {
                Error(scope, "materials." + name + ".properties", "expected an array of texts");
            } else {
                // A given list replaces the default, so _MainTex has to be listed too if it is
                // wanted.
                props.clear();
                for (const Json& p : m["properties"])
                    if (p.is_string()) props.insert(p.get<std::string>());
            }
        }
        int queue = 3000;
        if (m.contains("renderQueue")) {
            // A bad value is logged here and the material is made all the same, so references to
            // its name still find it.
            try {
                FieldTraits<int>::Load(queue, m["renderQueue"],
                                       Context(scope, "materials." + name + ".renderQueue"));
            } catch (const FieldError& e) {
                Log::Error(e.what());
            }
        }
        auto mat = std::make_shared<Material>(name, props, queue);
        SceneMaterials()[name] = mat;
        made.push_back({mat, &m});
    }
    // Textures are read after all names exist so a material may use any picture path.
    for (auto& [mat, j] : made) {
        LoadContext ctx = Context(scope, "materials");
        // One try for each material: the first bad texture or colour ends the reading of this one,
        // and the next material carries on.
        try {
            if (j->contains("textures")) {
                if (!(*j)["textures"].is_object())
                    ctx.At(mat->name + ".textures").Fail("an object", (*j)["textures"]);
                for (auto& [prop, tex] : (*j)["textures"].items())
                    mat->SetTexture(prop, LoadTextureField(tex, ctx.At(mat->name + "." + prop)));
            }
            if (j->contains("color"))
                FieldTraits<Color>::Load(mat->color, (*j)["color"], ctx.At(mat->name + ".color"));
        } catch (const FieldError& e) {
            Log::Error(e.what());
        }
    }
}

// Ties a field's references to the scope it was written in, so an id in a piece file is looked up
// among that piece's ids. The context holds the builder and the scope by pointer and must not
// outlive them.
LoadContext SceneBuilder::Context(Scope& scope, const std::string& where) {
    LoadContext ctx;
    ctx.where = scope.file + ": " + where;
    // Captured as a pointer rather than a copy, so ids and roots recorded later are still seen.
    Scope* s = &scope;
    ctx.resolve = [this, s](const Json& ref, std::string& why) { return Resolve(ref, *s, why); };
    ctx.material = [](const std::string& name) -> MaterialPtr {
        auto it = SceneMaterials().find(name);
        return it == SceneMaterials().end() ? nullptr : it->second;
    };
    return ctx;
}

// Takes a "file" text, a whole-number "ref" (an id) or a text "ref" (a path); the caller must have
// checked that one of these is there. `why` says what was expected and is also filled on success,
// so it means something only with a null result.
Object* SceneBuilder::Resolve(const Json& ref, Scope& scope, std::string& why) {
    if (auto f = ref.find("file"); f != ref.end()) {
        // A file that does not load is one line: the cause, and where it was asked for.
        std::string cause;
        GameObject* g = Resources::LoadTemplate(f->get<std::string>(), &cause);
        why = cause.empty() ? "an existing scene file" : "a scene file that loads (" + cause + ")";
        return g;
    }
    const Json& r = ref["ref"];
    if (r.is_number_integer()) {
        why = "a reference to an id of this file";
        auto it = scope.ids.find(r.get<int64_t>());
        return it == scope.ids.end() ? nullptr : it->second.get();
    }
    std::string path = r.get<std::string>();
    // Borrows the index that LoadFields holds open; a reference resolved outside it builds one
    // just for this lookup.
    IndexForLoad load;
    if (!path.empty() && path[0] == '/') {
        why = "an object of the scene at '" + path + "'";
        // The slash only marks a scene path and is cut off: "/Menu/Title" is looked up as
        // "Menu/Title" from the scene's roots.
        return load.index().FindFromSceneRoots(std::string_view(path).substr(1));
    }
    why = "an object of this file at '" + path + "'";
    // A lone root is the starting point itself, so the path leaves its name out; with several
    // roots the path has to tell them apart.
    if (scope.roots.size() == 1) return load.index().FindBelow(scope.roots[0], path);
    return load.index().FindAmong(scope.roots, path);
}

// Objects and components share one set of ids per scope. Two files may use the same number without
// a clash.
void SceneBuilder::RecordId(const Json& j, Object* o, Scope& scope, const std::string& where) {
    if (!j.contains("id")) return;
    if (!j["id"].is_number_integer()) {
        Error(scope, where, "\"id\" must be a whole number");
        return;
    }
    int64_t id = 0;
    // A whole number can still be refused by the loader; it is then logged and the object simply
    // stays without an id.
    try {
        FieldTraits<int64_t>::Load(id, j["id"], Context(scope, where).At("id"));
    } catch (const FieldError& e) {
        Log::Error(e.what());
        return;
    }
    if (scope.ids.count(id))
        Error(scope, where, "id " + std::to_string(id) + " is used twice; the later one is ignored");
    else
        scope.ids[id] = Ref<Object>(o);
}

void SceneBuilder::ApplyObjectKey(const std::string& key, const Json& v, GameObject* g, Scope& scope,
                                  const std::string& where) {
    LoadContext ctx = Context(scope, where);
    try {
        if (key == "name") {
            FieldTraits<std::string>::Load(g->name, v, ctx.At(key));
        } else if (key == "tag") {
            FieldTraits<std::string>::Load(g->tag, v, ctx.At(key));
        } else if (key == "layer") {
            // Read into a local and checked before it is stored, so a layer of 40 is reported and
            // the object keeps the one it had.
            int layer = g->layer;
            FieldTraits<int>::Load(layer, v, ctx.At(key));
            if (layer < 0 || layer > 31) ctx.At(key).Fail("a whole number from 0 to 31", v);
            g->layer = layer;
        } else if (key == "active") {
            // A local again, so that a value which is not a boolean never reaches SetActive.
            bool active = g->activeSelf();
            FieldTraits<bool>::Load(active, v, ctx.At(key));
            g->SetActive(active);
        } else if (key == "position") {
            FieldTraits<Vector3>::Load(g->transform()->localPosition, v, ctx.At(key));
        } else if (key == "rotation") {
            FieldTraits<Vector3>::Load(g->transform()->localEulerAngles, v, ctx.At(key));
        } else if (key == "scale") {
            FieldTraits<Vector3>::Load(g->transform()->localScale, v, ctx.At(key));
        }
    } catch (const FieldError& e) {
        Log::Error(e.what());
    }
}

// Keys that are absent leave the object as it is, which lets a piece entry change one value and
// keep the rest. The name is not handled here: new objects get it at creation, and MakePiece
// applies it separately.
void SceneBuilder::ApplyObjectKeys(const Json& o, GameObject* g, Scope& scope, const std::string& where) {
    for (const char* key : {"tag", "layer", "active", "position", "rotation", "scale"})
        if (o.contains(key)) ApplyObjectKey(key, o[key], g, scope, where);
}

GameObject* SceneBuilder::MakeObject(const Json& o, Transform* parent, bool isTemplate, Scope& scope,
                                     const std::string& path, int depth) {
    if (!o.is_object()) {
        Error(scope, path, "each object must be a JSON object");
        return nullptr;
    }
    // Roots have depth 0, so depth 64 is still built and 65 is refused. Entering a piece uses up a
    // level as well, which bounds pieces nested in pieces.
    if (depth > kMaxObjectDepth) {
        Error(scope, path,
              "objects are nested deeper than " + std::to_string(kMaxObjectDepth) +
                  " levels; this branch is left out");
        return nullptr;
    }
    for (auto& [key, value] : o.items())
        if (!kObjectKeys.count(key)) Error(scope, path, "unknown key '" + key + "'");
    // Branches off before the count below: the entry makes no object of its own, and the piece's
    // root is counted when it is built.
    if (o.contains("piece")) return MakePiece(o, parent, isTemplate, scope, path, depth);
    if (o.contains("set")) Error(scope, path, "\"set\" overrides the fields of a piece; this object is none");
    if (o.contains("template") && parent) Error(scope, path, "\"template\" is for root objects only");
    if (++objectsMade > kMaxObjectsPerLoad) {
        // Object 50000 is still made, 50001 logs the message, and later ones are dropped silently,
        // so that a runaway file does not flood the log.
        if (objectsMade == kMaxObjectsPerLoad + 1)
            Error(scope, path,
                  "the load makes more than " + std::to_string(kMaxObjectsPerLoad) +
                      " objects (pieces in pieces?); the rest is left out");
        return nullptr;
    }

    GameObject* g = Scene::Current().CreateObject(NameOf(o, "GameObject"), isTemplate);
    if (o.contains("name") && !o["name"].is_string()) Error(scope, path, "\"name\" must be a text");
    if (parent) g->transform()->SetParent(parent);
    ApplyObjectKeys(o, g, scope, path);
    RecordId(o, g, scope, path);
    MakeContents(o, g, isTemplate, scope, path, depth);
    return g;
}

// Serves plain objects and piece entries alike; for a piece, the components and children listed
// here are added to those the piece file gave.
void SceneBuilder::MakeContents(const Json& o, GameObject* g, bool isTemplate, Scope& scope,
                                const std::string& path, int depth) {
    if (o.contains("components")) {
        if (!o["components"].is_array())
            Error(scope, path, "\"components\" must be an array");
        else
            for (const Json& c : o["components"]) MakeComponent(c, g, scope, path);
    }
    if (o.contains("children")) {
        if (!o["children"].is_array())
            Error(scope, path, "\"children\" must be an array");
        else {
            // Compares the names within this list only, so children that came from a piece are not
            // checked against it.
            CheckSiblingNames(o["children"], scope.file, path);
            for (const Json& k : o["children"])
                MakeObject(k, g->transform(), isTemplate, scope, Join(path, NameOf(k, "GameObject")),
                           depth + 1);
        }
    }
}

// Parsed once for each path and kept, because queued fields point into the document. Failures are
// not kept, so each use of a broken piece reports it again.
const Json* SceneBuilder::PieceDocument(const std::string& path, std::string& error) {
    if (auto it = pieces_.find(path); it != pieces_.end()) return it->second.get();
    std::string file = Engine::Get().resources.Locate(path, ".json");
    if (file.empty()) {
        error = "no piece file '" + path + "'";
        return nullptr;
    }
    auto doc = std::make_unique<Json>();
    if (!SceneLoader::ParseFile(file, *doc, error)) return nullptr;
    // An entry stands for a single object in the outer tree, so a piece with no root or with
    // several cannot take its place.
    if (!(*doc)["objects"].is_array() || (*doc)["objects"].size() != 1) {
        error = "the piece file '" + path + "' must hold exactly one root object";
        return nullptr;
    }
    // The document lives behind its own pointer, so its address holds while the map grows.
    return (pieces_[path] = std::move(doc)).get();
}

GameObject* SceneBuilder::MakePiece(const Json& o, Transform* parent, bool isTemplate, Scope& outer,
                                    const std::string& path, int depth) {
    if (!o["piece"].is_string()) {
        Error(outer, path, "\"piece\" must be the path of a piece file");
        return nullptr;
    }
    std::string piecePath = o["piece"].get<std::string>();
    // The list holds the pieces now open: if A uses B and B uses A, the inner A is found and left
    // out. Using one piece twice side by side is fine, as each is taken off the list when its root
    // is done.
    for (const std::string& p : piecesInUse)
        if (p == piecePath) {
            Error(outer, path, "the piece '" + piecePath + "' uses itself; it is left out");
            return nullptr;
        }
    std::string error;
    const Json* doc = PieceDocument(piecePath, error);
    if (!doc) {
        Error(outer, path, error);
        return nullptr;
    }
    // A new scope for each use, so the ids of two copies of one piece stay apart. Queued fields
    // keep its address, so adding further scopes must not move it.
    Scope& inner = scopes_.emplace_back();
    inner.file = piecePath;
    if (doc->contains("materials")) ReadMaterials((*doc)["materials"], inner);
    const Json& rootJson = (*doc)["objects"][0];
    piecesInUse.push_back(piecePath);
    GameObject* g =
        MakeObject(rootJson, parent, isTemplate, inner, NameOf(rootJson, "GameObject"), depth + 1);
    // Taken off before the entry's own children are made, so those may use the same piece again.
    piecesInUse.pop_back();
    if (!g) return nullptr;
    // Recorded only after building, which is soon enough because references are resolved in
    // LoadFields.
    inner.roots.push_back(g);

    // The entry's own keys are written in the outer file and act in its scope.
    if (o.contains("name")) ApplyObjectKey("name", o["name"], g, outer, path);
    ApplyObjectKeys(o, g, outer, path);
    // The piece's root can thus have two ids, one in its own file's scope and one in the outer
    // file's.
    RecordId(o, g, outer, path);
    MakeContents(o, g, isTemplate, outer, path, depth);
    // Comes last, so a path in "set" can also reach children that this entry has added.
    if (o.contains("set")) ApplyOverrides(o["set"], g, outer, path);
    return g;
}

void SceneBuilder::ApplyOverrides(const Json& set, GameObject* pieceRoot, Scope& outer,
                                  const std::string& where) {
    if (!set.is_object()) {
        Error(outer, where, "\"set\" must be an object of \"PATH:Type.field\" keys");
        return;
    }
    for (auto& [key, value] : set.items()) {
        std::string at = where + " set '" + key + "'";
        // "Panel/Title:Text.size" splits into the object path "Panel/Title", the type "Text" and
        // the field "size". "Title:active" has no dot and names an object key, and "Text.size"
        // without a colon means the piece's root.
        size_t colon = key.find(':');
        std::string objPath = colon == std::string::npos ? "" : key.substr(0, colon);
        std::string rest = colon == std::string::npos ? key : key.substr(colon + 1);
        GameObject* target = FindPath(pieceRoot, objPath);
        if (!target) {
            Error(outer, at, "the piece has no object '" + objPath + "'");
            continue;
        }
        size_t dot = rest.find('.');
        if (dot == std::string::npos) {
            // Object keys take effect at once, while component fields wait in the queue with the
            // others.
            if (kOverridableKeys.count(rest))
                ApplyObjectKey(rest, value, target, outer, at);
            else
                Error(outer, at, "'" + rest + "' is neither an object key nor Type.field");
            continue;
        }
        std::string type = rest.substr(0, dot), field = rest.substr(dot + 1);
        Component* c = FirstOfType(target, type);
        if (!c) {
            Error(outer, at, "the object has no component " + type);
            continue;
        }
        const TypeInfo* info = TypeRegistry::Get().Find(*c);
        if (!info || !info->FindField(field)) {
            Error(outer, at, "unknown field '" + field + "'");
            continue;
        }
        // Queued behind the piece's own value for the same field, so the override is loaded later
        // and wins. It carries the outer scope, because references in it are written from the
        // outer file's point of view.
        pending_.push_back({Ref<Component>(c), field, &value, &outer, at + " " + type});
    }
}

void SceneBuilder::MakeComponent(const Json& c, GameObject* g, Scope& scope, const std::string& where) {
    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
        Error(scope, where, "each component needs a \"type\" text");
        return;
    }
    std::string type = c["type"].get<std::string>();
    std::string at = where + " " + type;
    for (auto& [key, value] : c.items())
        if (!kComponentKeys.count(key)) Error(scope, at, "unknown key '" + key + "'");
    Component* comp = nullptr;
    // The object already has its transform, so the entry configures that one instead of adding
    // another.
    if (type == "Transform") {
        comp = g->transform();
    } else {
        // Looked up first, so an unknown type costs one message and this component, not the
        // object.
        if (!TypeRegistry::Get().Find(type)) {
            Error(scope, where, "unknown component type '" + type + "'");
            return;
        }
        comp = g->AddComponent(type);
    }
    if (c.contains("enabled")) {
        if (c["enabled"].is_boolean())
            comp->SetEnabled(c["enabled"].get<bool>());
        else
            Error(scope, at, "\"enabled\" must be true or false");
    }
    // Lets a reference name this component directly by number, just as it can name an object.
    RecordId(c, comp, scope, at);
    if (!c.contains("fields")) return;
    if (!c["fields"].is_object()) {
        Error(scope, at, "\"fields\" must be an object");
        return;
    }
    const TypeInfo* info = TypeRegistry::Get().Find(*comp);
    for (auto& [field, value] : c["fields"].items()) {
        if (!info || !info->FindField(field)) {
            Error(scope, at, "unknown field '" + field + "'");
            continue;
        }
        // Stored and not loaded yet, since the value may refer to an object that has not been
        // made.
        pending_.push_back({Ref<Component>(comp), field, &value, &scope, at});
    }
}

void SceneBuilder::LoadFields() {
    // Held across the whole loop, so the references of this load share one index instead of
    // building it each time.
    IndexForLoad load;
    // Runs in queue order, which overrides depend on.
    for (auto& p : pending_) {
        Component* comp = p.component.get();
        // A component may have gone since its field was queued; its value is then skipped without
        // a message.
        if (!comp) continue;
        // Needs no null check: a field is queued only after its type and name were found in the
        // registry.
        const FieldInfo* f = TypeRegistry::Get().Find(*comp)->FindField(p.field);
        try {
            // Each field has its own try, so a bad value costs that field alone.
            f->load(*comp, *p.value, Context(*p.scope, p.where));
        } catch (const FieldError& e) {
            Log::Error(e.what());
        }
    }
}

}  // namespace zd
