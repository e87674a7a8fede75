#include "engine/field_traits.h"

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {

void LoadContext::Fail(const std::string& expected, const Json& got) const {
    std::string shown = got.dump();
    if (shown.size() > 60) shown = shown.substr(0, 57) + "...";
    throw FieldError(where + ": expected " + expected + ", found " + shown);
}

float LoadFloat(const Json& j, const LoadContext& c) {
    if (!j.is_number()) c.Fail("a number", j);
    return j.get<float>();
}

void FieldTraits<Color>::Load(Color& v, const Json& j, const LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto ch = [&](int i) { return std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
            v = {ch(0), ch(1), ch(2), s.size() == 9 ? ch(3) : 1.0f};
            return;
        }
        c.Fail("a colour \"#rrggbb\" or [r, g, b, a]", j);
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail("a colour [r, g, b] or [r, g, b, a]", j);
    v = {LoadFloat(j[0], c), LoadFloat(j[1], c), LoadFloat(j[2], c),
         j.size() == 4 ? LoadFloat(j[3], c) : 1.0f};
}

void FieldTraits<Color32>::Load(Color32& v, const Json& j, const LoadContext& c) {
    if (!j.is_array() || j.size() != 4) c.Fail("a colour [r, g, b, a] of 0..255", j);
    uint8_t ch[4];
    for (int i = 0; i < 4; ++i) {
        if (!j[i].is_number_integer() || j[i].get<int>() < 0 || j[i].get<int>() > 255)
            c.Fail("a colour [r, g, b, a] of 0..255", j);
        ch[i] = static_cast<uint8_t>(j[i].get<int>());
    }
    v = {ch[0], ch[1], ch[2], ch[3]};
}

TexturePtr LoadTextureField(const Json& j, const LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) c.Fail("a picture path", j);
    return Resources::LoadTexture(j.get<std::string>());
}

AudioClipPtr LoadAudioClipField(const Json& j, const LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) c.Fail("a sound path", j);
    return Resources::LoadClip(j.get<std::string>());
}

MaterialPtr LoadMaterialField(const Json& j, const LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_string()) c.Fail("a material name", j);
    MaterialPtr m = c.material ? c.material(j.get<std::string>()) : nullptr;
    if (!m) c.Fail("the name of a material of this file", j);
    return m;
}

MeshPtr LoadMeshField(const Json& j, const LoadContext& c) {
    // Meshes in scene data: "quad" with a size, or null. Code builds anything else.
    if (j.is_null()) return nullptr;
    if (j.is_object() && j.value("shape", "") == "quad") {
        auto size = LoadFloats<2>(j.value("size", Json::array({1, 1})), c);
        return Mesh::Quad(size[0], size[1]);
    }
    if (j.is_string() && j.get<std::string>() == "empty") return std::make_shared<Mesh>();
    c.Fail("a mesh {\"shape\": \"quad\", \"size\": [w, h]} or \"empty\"", j);
}

Object* LoadRefField(const Json& j, const LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!j.is_object() || !j.contains("ref") || !j["ref"].is_number_integer())
        c.Fail("a reference {\"ref\": id}", j);
    Object* o = c.resolve ? c.resolve(j["ref"].get<int64_t>()) : nullptr;
    if (!o) c.Fail("a reference to an id of this file", j);
    return o;
}

Value LoadValue(const Json& j, const LoadContext& c) {
    if (j.is_null()) return {};
    if (j.is_string()) return j.get<std::string>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) return j.get<int>();
    if (j.is_number_float()) return j.get<float>();
    if (j.is_object() && j.contains("ref")) return Ref<Object>(LoadRefField(j, c));
    c.Fail("a text, number, true/false or reference", j);
}

void RemapValue(Value& v, const RemapTable& t) {
    if (auto* r = std::get_if<Ref<Object>>(&v)) FieldTraits<Ref<Object>>::Remap(*r, t);
}

void FieldTraits<MethodCall>::Load(MethodCall& v, const Json& j, const LoadContext& c) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
        c.Fail("a call {\"target\": {\"ref\": id}, \"method\": \"Name\", \"arg\": value}", j);
    v.method = j["method"].get<std::string>();
    v.target = Ref<Object>(j.contains("target") ? LoadRefField(j["target"], c) : nullptr);
    v.arg = j.contains("arg") ? LoadValue(j["arg"], c) : Value{};
}

void MethodCall::Invoke() const {
    Object* o = target.get();
    if (!o) {
        Log::Error("Call of '" + method + "': its target is missing");
        return;
    }
    const TypeRegistry& reg = TypeRegistry::Get();
    if (auto* c = dynamic_cast<Component*>(o)) {
        reg.Call(*c, method, arg);
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        for (const auto& c : g->components())
            if (reg.HasMethod(*c, method)) {
                reg.Call(*c, method, arg);
                return;
            }
        Log::Error("Call of '" + method + "': no component of '" + g->name + "' has it");
    }
}

}  // namespace zd
