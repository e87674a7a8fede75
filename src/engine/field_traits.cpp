/*
 * Turns JSON from scene data into typed field values and runs the method calls bound there. Each
 * kind of value has a reader that checks the JSON type first and, on a mismatch, throws a
 * FieldError through LoadContext::Fail, which adds the path of the field. Compound readers build
 * on the simple ones: vectors and colours on LoadFloat, call arguments on LoadValue, references on
 * LoadRefField. Pictures and sounds come from the engine's resources, while materials and
 * references are looked up by callbacks in the LoadContext.
 */
#include "engine/field_traits.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/audio.h"
#include "engine/engine.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {

// `limit` must be at least 3, the room for the dots. With 60, a longer text is cut to its first 57
// bytes plus "...".
std::string ShowJson(const Json& j, size_t limit) {
    // Deep values are not walked: the shape is enough to recognise the mistake.
    std::string shown;
    if (j.is_array())
        shown = j.empty() ? "[]" : "[...]";
    else if (j.is_object())
        shown = j.empty() ? "{}" : "{...}";
    else
        shown = j.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The replace handler above matters here: the default one throws on invalid UTF-8, which would
    // lose the error being reported.
    if (shown.size() > limit) shown = shown.substr(0, limit - 3) + "...";
    return shown;
}

// Never returns, and the readers rely on it: the code after a failed check reads the value as if
// the check had passed.
void LoadContext::Fail(const std::string& expected, const Json& got) const {
    throw FieldError(where + ": expected " + expected + ", found " + ShowJson(got));
}

float LoadFloat(const Json& j, const LoadContext& c) {
    if (!j.is_number()) c.Fail("a number", j);
    double d = j.get<double>();
    // Checked as a double, before narrowing: converting a value beyond float's range, such as
    // 1e39, is undefined.
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) c.Fail("a number in range", j);
    return static_cast<float>(d);
}

void FieldTraits<bool>::Load(bool& v, const Json& j, const LoadContext& c) {
    if (!j.is_boolean()) c.Fail("true or false", j);
    v = j.get<bool>();
}

void FieldTraits<std::string>::Load(std::string& v, const Json& j, const LoadContext& c) {
    if (!j.is_string()) c.Fail("a text", j);
    v = j.get<std::string>();
}

// A negative number comes back as its two's complement bits, so -1 returns as all ones and narrows
// to -1 again in the caller's signed type. `min` must be 0 or less, since the unsigned branch does
// not test it. A number written 1.0 is a float to the JSON library and fails.
unsigned long long LoadWhole(const Json& j, const LoadContext& c, long long min, unsigned long long max) {
    if (!j.is_number_integer()) c.Fail("a whole number", j);
    // Unsigned JSON numbers above the signed range would wrap in a signed read.
    if (j.is_number_unsigned()) {
        unsigned long long u = j.get<unsigned long long>();
        if (u > max) c.Fail("a number in range", j);
        return u;
    }
    long long x = j.get<long long>();
    // The x > 0 test keeps negatives out of the unsigned comparison, where -1 would turn into the
    // largest value and exceed any smaller `max`.
    if (x < min || (x > 0 && static_cast<unsigned long long>(x) > max)) c.Fail("a number in range", j);
    return static_cast<unsigned long long>(x);
}

// A text is only matched against the names, so "2" does not count as the number 2. With `names`
// null, only numbers are accepted.
size_t LoadEnumIndex(const Json& j, const LoadContext& c, const char* const* names, size_t count) {
    if (names && j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        for (size_t i = 0; i < count; ++i)
            if (s == names[i]) return i;
        c.Fail("one of the value names", j);
    }
    if (!j.is_number_integer()) c.Fail("a value name or number", j);
    // Huge unsigned numbers are turned into -1 so that the range check below refuses them instead
    // of seeing a wrapped value.
    long long x =
        j.is_number_unsigned() && j.get<unsigned long long>() > (1ULL << 62) ? -1 : j.get<long long>();
    if (x < 0 || static_cast<unsigned long long>(x) >= count) c.Fail("a value number in range", j);
    return static_cast<size_t>(x);
}

size_t LoadArraySize(const Json& j, const LoadContext& c) {
    if (!j.is_array()) c.Fail("an array", j);
    return j.size();
}

// `i` must be below the size from LoadArraySize: indexing a const JSON array past its end is
// undefined.
const Json& ArrayElement(const Json& j, size_t i) {
    return j[i];
}

// The pointer leads into `j` itself, so it is valid only while `j` lives unchanged.
const std::string* JsonText(const Json& j) {
    return j.is_string() ? &j.get_ref<const std::string&>() : nullptr;
}

namespace {

// Reads an array of exactly N numbers.
template <size_t N>
std::array<float, N> LoadFloats(const Json& j, const LoadContext& c) {
    if (!j.is_array() || j.size() != N) c.Fail("an array of " + std::to_string(N) + " numbers", j);
    std::array<float, N> out{};
    for (size_t i = 0; i < N; ++i) out[i] = LoadFloat(j[i], c);
    return out;
}

}  // namespace

void FieldTraits<Vector2>::Load(Vector2& v, const Json& j, const LoadContext& c) {
    auto a = LoadFloats<2>(j, c);
    v = {a[0], a[1]};
}

void FieldTraits<Vector3>::Load(Vector3& v, const Json& j, const LoadContext& c) {
    // Two numbers are a point with z = 0; any other shape goes on to the three-number reader,
    // which reports it.
    if (j.is_array() && j.size() == 2) {
        auto a = LoadFloats<2>(j, c);
        v = {a[0], a[1], 0};
        return;
    }
    auto a = LoadFloats<3>(j, c);
    v = {a[0], a[1], a[2]};
}

void ReportFieldError(const FieldError& e) {
    Log::Error(e.what());
}

bool IsRefJson(const Json& j) {
    // Exactly one key is required, so {"ref": "a", "x": 1} is no reference. LoadRefField relies on
    // this when it takes the first entry as the target.
    if (!j.is_object() || j.size() != 1) return false;
    if (auto it = j.find("ref"); it != j.end()) return it->is_string() || it->is_number_integer();
    if (auto it = j.find("file"); it != j.end()) return it->is_string();
    return false;
}

void LoadPictureName(std::string& v, const Json& j, const LoadContext& c) {
    if (!j.is_string()) c.Fail("a picture path", j);
    std::string path = j.get<std::string>();
    if (!path.empty() && Engine::Get().resources.Locate(path, ".png").empty())
        c.Fail("the path of an existing picture", j);
    v = std::move(path);
}

void FieldTraits<Color>::Load(Color& v, const Json& j, const LoadContext& c) {
    if (j.is_string()) {
        std::string s = j.get<std::string>();
        // The digits are checked before std::stoi, which would throw something other than a
        // FieldError on "zz" and so get past the handlers that log a bad field and go on.
        if ((s.size() == 7 || s.size() == 9) && s[0] == '#' &&
            s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
            auto ch = [&](int i) {
                return static_cast<float>(std::stoi(s.substr(1 + 2 * i, 2), nullptr, 16)) / 255.0f;
            };
            // "#ff8000" gives 255/255 = 1, 128/255 = about 0.502 and 0, with alpha 1 because there
            // is no fourth pair.
            v = {ch(0), ch(1), ch(2), s.size() == 9 ? ch(3) : 1.0f};
            return;
        }
        c.Fail("a colour \"#rrggbb\" or [r, g, b, a]", j);
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4)) c.Fail("a colour [r, g, b] or [r, g, b, a]", j);
    Color read = {LoadFloat(j[0], c), LoadFloat(j[1], c), LoadFloat(j[2], c),
                  j.size() == 4 ? LoadFloat(j[3], c) : 1.0f};
    // Half an 8-bit step of slack for numbers written as (n + 0.25) / 255; the rest is refused.
    constexpr float kSlack = 1.0f / 512;
    // 255.25 / 255 is about 1.001, within the slack of about 0.002, and is clamped to 1; 1.01
    // fails. The checks work on a copy, so a refused colour leaves the field as it was.
    for (float* channel : {&read.r, &read.g, &read.b, &read.a}) {
        if (!(*channel >= -kSlack && *channel <= 1 + kSlack)) c.Fail("a colour of channels from 0 to 1", j);
        *channel = std::clamp(*channel, 0.0f, 1.0f);
    }
    v = read;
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
    // Looked up before loading, so a mistyped path fails here with the field's place in the
    // message.
    if (Engine::Get().resources.Locate(j.get<std::string>(), ".png").empty())
        c.Fail("the path of an existing picture", j);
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
    // Without a material lookup in the context, any name fails, the same as an unknown one.
    MaterialPtr m = c.material ? c.material(j.get<std::string>()) : nullptr;
    if (!m) c.Fail("the name of a material of this file", j);
    return m;
}

MeshPtr LoadMeshField(const Json& j, const LoadContext& c) {
    // Meshes in scene data: "quad" with a size, or null. Code builds anything else.
    if (j.is_null()) return nullptr;
    if (j.is_object() && j.contains("shape") && j["shape"].is_string() && j["shape"] == "quad") {
        // A quad without a size is 1 by 1.
        auto size = LoadFloats<2>(j.contains("size") ? j["size"] : Json::array({1, 1}), c);
        return Mesh::Quad(size[0], size[1]);
    }
    // Each field gets a mesh of its own here, so filling one leaves the others empty.
    if (j.is_string() && j.get<std::string>() == "empty") return std::make_shared<Mesh>();
    c.Fail("a mesh {\"shape\": \"quad\", \"size\": [w, h]} or \"empty\"", j);
}

// Returns null only for a JSON null, a reference left empty on purpose. One that finds nothing
// throws, so callers can take null as "none".
Object* LoadRefField(const Json& j, const LoadContext& c) {
    if (j.is_null()) return nullptr;
    if (!IsRefJson(j)) c.Fail("a reference {\"ref\": \"path\"}, {\"ref\": id} or {\"file\": \"path\"}", j);
    // An empty path would find the file's own root, which no one means.
    if (const Json& target = j.begin().value(); target.is_string() && target.get<std::string>().empty())
        c.Fail("a reference with a path, not an empty one", j);
    std::string why;
    Object* o = c.resolve ? c.resolve(j, why) : nullptr;
    // The resolver's own reason is preferred; the general wording covers a resolver that gave
    // none, or a context without one.
    if (!o) c.Fail(why.empty() ? "a reference to an existing object" : why, j);
    return o;
}

// The way a number is written picks its type: 3 becomes an int and 3.0 a float. A whole number
// beyond int's range fails rather than turning into a float.
Value LoadValue(const Json& j, const LoadContext& c) {
    if (j.is_null()) return {};
    if (j.is_string()) return j.get<std::string>();
    if (j.is_boolean()) return j.get<bool>();
    if (j.is_number_integer()) {
        int v = 0;
        FieldTraits<int>::Load(v, j, c);
        return v;
    }
    if (j.is_number_float()) return LoadFloat(j, c);
    if (IsRefJson(j)) return Ref<Object>(LoadRefField(j, c));
    c.Fail("a text, number, true/false or reference", j);
}

void RemapValue(Value& v, const RemapTable& t) {
    // Only an object reference can point into a cloned tree; the other kinds of value are kept as
    // they are, and so is a reference whose id is not in the table.
    if (auto* r = std::get_if<Ref<Object>>(&v)) FieldTraits<Ref<Object>>::Remap(*r, t);
}

void FieldTraits<MethodCall>::Load(MethodCall& v, const Json& j, const LoadContext& c) {
    if (!j.is_object() || !j.contains("method") || !j["method"].is_string())
        c.Fail("a call {\"target\": {\"ref\": \"path\"}, \"method\": \"Name\", \"arg\": value}", j);
    // Unknown keys are refused so that a misspelt one, such as "args", is reported rather than
    // leaving the call without its argument. The key is added to the error's path.
    for (auto& [key, value] : j.items())
        if (key != "target" && key != "method" && key != "arg")
            c.At(key).Fail("no such key in a call", value);
    v.method = j["method"].get<std::string>();
    // A call without a target still loads; Invoke logs it when the call is made.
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
        // A component target is the only receiver: its siblings on the same object are not tried.
        reg.Call(*c, method, arg);
        return;
    }
    if (auto* g = dynamic_cast<GameObject*>(o)) {
        // Components are tried in the object's order and the first with the method takes the call.
        // Returning right after it also means the list is not walked further once the method,
        // which may have changed it, has run.
        for (const auto& c : g->components())
            if (reg.HasMethod(*c, method)) {
                reg.Call(*c, method, arg);
                return;
            }
        Log::Error("Call of '" + method + "': no component of '" + g->name + "' has it");
    }
}

}  // namespace zd
