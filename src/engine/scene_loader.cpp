#include "engine/scene_loader.h"

#include <fstream>
#include <map>
#include <sstream>

#include "engine/engine.h"
#include "engine/material.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {
namespace {

std::string LineColumn(const std::string& text, size_t byte) {
    size_t line = 1, col = 1;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            col = 1;
        } else {
            ++col;
        }
    }
    return std::to_string(line) + ":" + std::to_string(col);
}

class Loader {
  public:
    Loader(std::string file, bool asTemplate) : file_(std::move(file)), asTemplate_(asTemplate) {}

    SceneLoadResult Run(const Json& doc) {
        SceneLoadResult result;
        if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
            result.error = file_ + ":1:1: a scene file is an object with an \"objects\" array";
            return result;
        }
        if (doc.contains("materials")) ReadMaterials(doc["materials"]);
        Scene& scene = Scene::Current();
        std::vector<std::pair<GameObject*, bool>> roots;
        {
            Scene::LifecycleHold hold(scene);
            for (const Json& o : doc["objects"]) {
                bool isTemplate = asTemplate_ || (o.is_object() && o.value("template", false));
                if (GameObject* g = MakeObject(o, nullptr, isTemplate)) roots.push_back({g, isTemplate});
            }
            LoadFields();
        }
        for (auto& [root, isTemplate] : roots) {
            if (isTemplate)
                scene.MarkTemplate(root, true);
            else
                scene.AwakeTree(root);
            result.roots.push_back(root);
        }
        result.ok = true;
        return result;
    }

  private:
    struct PendingFields {
        Ref<Component> component;
        const Json* fields;
        std::string where;
    };

    void Error(const std::string& where, const std::string& what) {
        Log::Error(file_ + ": " + where + ": " + what);
    }

    void ReadMaterials(const Json& mats) {
        if (!mats.is_object()) {
            Error("materials", "expected an object of named materials");
            return;
        }
        for (auto& [name, m] : mats.items()) {
            if (!m.is_object()) {
                Error("materials." + name, "expected an object");
                continue;
            }
            // Without a list the shader has just the main texture.
            std::set<std::string> props{"_MainTex"};
            if (m.contains("properties") && m["properties"].is_array()) {
                props.clear();
                for (const Json& p : m["properties"])
                    if (p.is_string()) props.insert(p.get<std::string>());
            }
            auto mat = std::make_shared<Material>(name, props, m.value("renderQueue", 3000));
            materials_[name] = mat;
            pendingMaterials_.push_back({mat, &m});
        }
        // Textures are read after all names exist so a material may use any picture path.
        LoadContext ctx = Context("materials");
        for (auto& [mat, j] : pendingMaterials_) {
            try {
                if (j->contains("textures") && (*j)["textures"].is_object())
                    for (auto& [prop, tex] : (*j)["textures"].items())
                        mat->SetTexture(prop, LoadTextureField(tex, ctx.At(mat->name + "." + prop)));
                if (j->contains("color"))
                    FieldTraits<Color>::Load(mat->color, (*j)["color"], ctx.At(mat->name + ".color"));
            } catch (const FieldError& e) {
                Log::Error(e.what());
            }
        }
    }

    LoadContext Context(const std::string& where) {
        LoadContext ctx;
        ctx.where = file_ + ": " + where;
        ctx.resolve = [this](int64_t id) -> Object* {
            auto it = ids_.find(id);
            return it == ids_.end() ? nullptr : it->second.get();
        };
        ctx.material = [this](const std::string& name) -> MaterialPtr {
            auto it = materials_.find(name);
            return it == materials_.end() ? nullptr : it->second;
        };
        return ctx;
    }

    void RecordId(const Json& j, Object* o, const std::string& where) {
        if (!j.contains("id")) return;
        if (!j["id"].is_number_integer()) {
            Error(where, "\"id\" must be a whole number");
            return;
        }
        int64_t id = j["id"].get<int64_t>();
        if (ids_.count(id))
            Error(where, "id " + std::to_string(id) + " is used twice; the later one is ignored");
        else
            ids_[id] = Ref<Object>(o);
    }

    void ReadVector(const Json& o, const char* key, Vector3& out, const std::string& where) {
        if (!o.contains(key)) return;
        try {
            FieldTraits<Vector3>::Load(out, o[key], Context(where).At(key));
        } catch (const FieldError& e) {
            Log::Error(e.what());
        }
    }

    GameObject* MakeObject(const Json& o, Transform* parent, bool isTemplate) {
        if (!o.is_object()) {
            Error("objects", "each object must be a JSON object");
            return nullptr;
        }
        std::string name =
            o.contains("name") && o["name"].is_string() ? o["name"].get<std::string>() : "GameObject";
        std::string where = "object '" + name + "'";
        GameObject* g = Scene::Current().CreateObject(name, isTemplate);
        if (parent) g->transform()->SetParent(parent);
        if (o.contains("tag")) {
            if (o["tag"].is_string())
                g->tag = o["tag"].get<std::string>();
            else
                Error(where, "\"tag\" must be a text");
        }
        if (o.contains("layer")) {
            if (o["layer"].is_number_integer() && o["layer"].get<int>() >= 0 && o["layer"].get<int>() < 32)
                g->layer = o["layer"].get<int>();
            else
                Error(where, "\"layer\" must be a whole number from 0 to 31");
        }
        if (o.contains("active")) {
            if (o["active"].is_boolean())
                g->SetActive(o["active"].get<bool>());
            else
                Error(where, "\"active\" must be true or false");
        }
        ReadVector(o, "position", g->transform()->localPosition, where);
        ReadVector(o, "rotation", g->transform()->localEulerAngles, where);
        ReadVector(o, "scale", g->transform()->localScale, where);
        RecordId(o, g, where);
        if (o.contains("components")) {
            if (!o["components"].is_array())
                Error(where, "\"components\" must be an array");
            else
                for (const Json& c : o["components"]) MakeComponent(c, g, where);
        }
        if (o.contains("children")) {
            if (!o["children"].is_array())
                Error(where, "\"children\" must be an array");
            else
                for (const Json& k : o["children"]) MakeObject(k, g->transform(), isTemplate);
        }
        return g;
    }

    void MakeComponent(const Json& c, GameObject* g, const std::string& where) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Error(where, "each component needs a \"type\" text");
            return;
        }
        std::string type = c["type"].get<std::string>();
        Component* comp = nullptr;
        if (type == "Transform") {
            comp = g->transform();
        } else {
            const TypeInfo* info = TypeRegistry::Get().Find(type);
            if (!info) {
                Error(where, "unknown component type '" + type + "'");
                return;
            }
            comp = g->AddComponent(type);
        }
        if (c.contains("enabled")) {
            if (c["enabled"].is_boolean())
                comp->SetEnabled(c["enabled"].get<bool>());
            else
                Error(where + " " + type, "\"enabled\" must be true or false");
        }
        RecordId(c, comp, where + " " + type);
        if (c.contains("fields")) {
            if (!c["fields"].is_object())
                Error(where + " " + type, "\"fields\" must be an object");
            else
                pending_.push_back({Ref<Component>(comp), &c["fields"], where + " " + type});
        }
    }

    void LoadFields() {
        for (auto& p : pending_) {
            Component* comp = p.component.get();
            if (!comp) continue;
            const TypeInfo* info = TypeRegistry::Get().Find(*comp);
            for (auto& [field, value] : p.fields->items()) {
                const FieldInfo* f = info ? info->FindField(field) : nullptr;
                if (!f) {
                    Error(p.where, "unknown field '" + field + "'");
                    continue;
                }
                try {
                    f->load(*comp, value, Context(p.where));
                } catch (const FieldError& e) {
                    Log::Error(e.what());
                }
            }
        }
    }

    std::string file_;
    bool asTemplate_;
    std::map<int64_t, Ref<Object>> ids_;
    std::map<std::string, MaterialPtr> materials_;
    std::vector<std::pair<MaterialPtr, const Json*>> pendingMaterials_;
    std::vector<PendingFields> pending_;
};

}  // namespace

SceneLoadResult SceneLoader::LoadText(const std::string& text, const std::string& fileName, bool asTemplate) {
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::parse_error& e) {
        SceneLoadResult r;
        std::string what = e.what();
        // Keep the library's reason but drop its own position prefix: ours names file, line and column.
        auto pos = what.find(": ");
        if (pos != std::string::npos) what = what.substr(pos + 2);
        r.error = fileName + ":" + LineColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ": " + what;
        return r;
    }
    return Loader(fileName, asTemplate).Run(doc);
}

SceneLoadResult SceneLoader::LoadFile(const std::string& path, bool asTemplate) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SceneLoadResult r;
        r.error = path + ":0:0: cannot open the file";
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return LoadText(ss.str(), path, asTemplate);
}

}  // namespace zd
