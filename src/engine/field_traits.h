#pragma once
// How each field type is read from scene data (JSON), and how references inside it are remapped when
// a tree is cloned. A value of the wrong type throws FieldError; the loader logs it and goes on.
// Only the JSON type's name is seen here: every read of a value is compiled once, in the engine, so
// the files that register fields never parse the JSON library.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/enum_names.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/texture.h"
#include "engine/value.h"

namespace zd {

using Json = nlohmann::json;
using RemapTable = std::unordered_map<InstanceId, InstanceId>;

class Material;
class AudioClip;
class Mesh;
class Component;
class GameObject;
class Transform;
using MaterialPtr = std::shared_ptr<Material>;
using AudioClipPtr = std::shared_ptr<AudioClip>;
using MeshPtr = std::shared_ptr<Mesh>;

struct FieldError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a field load needs from the loader: references (`{"ref": "path"}`, `{"ref": id}`,
/// `{"file": "path"}`), named materials, and a path for error messages. `resolve` returns null and
/// says why in `why` when a reference finds nothing.
struct LoadContext {
    std::function<Object*(const Json& ref, std::string& why)> resolve;
    std::function<MaterialPtr(const std::string& name)> material;
    std::string where;

    LoadContext At(const std::string& part) const {
        LoadContext c = *this;
        c.where = where.empty() ? part : where + "." + part;
        return c;
    }
    [[noreturn]] void Fail(const std::string& expected, const Json& got) const;
};

/// Logs a field that failed to load; the load goes on with the rest.
void ReportFieldError(const FieldError& e);

/// A call bound in the scene: a target (object or component), a method name and an argument.
struct MethodCall {
    Ref<Object> target;
    std::string method;
    Value arg;
    /// Calls it: on the component itself, or on the first component of the object that has the
    /// method. Logs an error when nothing receives it.
    void Invoke() const;
};

// Asset and value readers implemented in field_traits.cpp.
TexturePtr LoadTextureField(const Json& j, const LoadContext& ctx);
MaterialPtr LoadMaterialField(const Json& j, const LoadContext& ctx);
AudioClipPtr LoadAudioClipField(const Json& j, const LoadContext& ctx);
MeshPtr LoadMeshField(const Json& j, const LoadContext& ctx);
Object* LoadRefField(const Json& j, const LoadContext& ctx);
Value LoadValue(const Json& j, const LoadContext& ctx);
float LoadFloat(const Json& j, const LoadContext& ctx);
/// True when the JSON value has the shape of a reference.
bool IsRefJson(const Json& j);
/// A text field that names a picture: empty (none) or the path of an existing picture, else it
/// fails, so a mistyped sprite name is reported when the file loads rather than when it is drawn.
void LoadPictureName(std::string& v, const Json& j, const LoadContext& ctx);
/// A whole number in [min, max], as the bits of a 64-bit value (the caller narrows it).
unsigned long long LoadWhole(const Json& j, const LoadContext& ctx, long long min, unsigned long long max);
/// The index of an enum value: one of `names` (when given) or a number below `count`.
size_t LoadEnumIndex(const Json& j, const LoadContext& ctx, const char* const* names, size_t count);
/// The number of elements of an array (else it fails), and one of them.
size_t LoadArraySize(const Json& j, const LoadContext& ctx);
const Json& ArrayElement(const Json& j, size_t i);
/// The text of a JSON text value, or null for any other value.
const std::string* JsonText(const Json& j);
/// Shows a JSON value in an error line: at most `limit` characters, invalid text replaced.
std::string ShowJson(const Json& j, size_t limit = 60);
void RemapValue(Value& v, const RemapTable& t);

template <class T, class Enable = void>
struct FieldTraits;

template <>
struct FieldTraits<bool> {
    static void Load(bool& v, const Json& j, const LoadContext& c);
    static void Remap(bool&, const RemapTable&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static void Load(T& v, const Json& j, const LoadContext& c) {
        v = static_cast<T>(LoadWhole(j, c, static_cast<long long>(std::numeric_limits<T>::min()),
                                     static_cast<unsigned long long>(std::numeric_limits<T>::max())));
    }
    static void Remap(T&, const RemapTable&) {}
};

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static void Load(T& v, const Json& j, const LoadContext& c) { v = static_cast<T>(LoadFloat(j, c)); }
    static void Remap(T&, const RemapTable&) {}
};

template <>
struct FieldTraits<std::string> {
    static void Load(std::string& v, const Json& j, const LoadContext& c);
    static void Remap(std::string&, const RemapTable&) {}
};

template <class E>
struct FieldTraits<E, std::enable_if_t<std::is_enum_v<E>>> {
    static void Load(E& v, const Json& j, const LoadContext& c) {
        if constexpr (NamedEnum<E>) {
            static_assert(EnumNamesFollowEnum<E>(), "EnumNames<E> must name every value of E in order");
            const auto& names = EnumNames<E>::names;
            v = static_cast<E>(LoadEnumIndex(j, c, names.data(), names.size()));
        } else {
            v = static_cast<E>(LoadEnumIndex(j, c, nullptr, size_t{1} << 30));
        }
    }
    static void Remap(E&, const RemapTable&) {}
};

template <>
struct FieldTraits<Vector2> {
    static void Load(Vector2& v, const Json& j, const LoadContext& c);
    static void Remap(Vector2&, const RemapTable&) {}
};
template <>
struct FieldTraits<Vector3> {
    // [x, y] or [x, y, z].
    static void Load(Vector3& v, const Json& j, const LoadContext& c);
    static void Remap(Vector3&, const RemapTable&) {}
};
template <>
struct FieldTraits<Color> {
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static void Load(Color& v, const Json& j, const LoadContext& c);
    static void Remap(Color&, const RemapTable&) {}
};
template <>
struct FieldTraits<Color32> {
    // [r, g, b, a] in 0..255.
    static void Load(Color32& v, const Json& j, const LoadContext& c);
    static void Remap(Color32&, const RemapTable&) {}
};

template <class T>
struct FieldTraits<Ref<T>> {
    static void Load(Ref<T>& v, const Json& j, const LoadContext& c) {
        Object* o = LoadRefField(j, c);
        if (!o) {
            v.reset();
            return;
        }
        T* t = AdaptRef<T>(o);
        if (!t) c.Fail(std::string("a reference to a ") + RefTypeName<T>(), j);
        v = Ref<T>(t);
    }
    static void Remap(Ref<T>& v, const RemapTable& t) {
        auto it = t.find(v.id());
        if (it != t.end()) v = Ref<T>::FromId(it->second);
    }
    template <class U>
    static U* AdaptRef(Object* o);
    template <class U>
    static const char* RefTypeName();
};

template <>
struct FieldTraits<TexturePtr> {
    static void Load(TexturePtr& v, const Json& j, const LoadContext& c) { v = LoadTextureField(j, c); }
    static void Remap(TexturePtr&, const RemapTable&) {}
};
template <>
struct FieldTraits<MaterialPtr> {
    static void Load(MaterialPtr& v, const Json& j, const LoadContext& c) { v = LoadMaterialField(j, c); }
    static void Remap(MaterialPtr&, const RemapTable&) {}
};
template <>
struct FieldTraits<AudioClipPtr> {
    static void Load(AudioClipPtr& v, const Json& j, const LoadContext& c) { v = LoadAudioClipField(j, c); }
    static void Remap(AudioClipPtr&, const RemapTable&) {}
};
template <>
struct FieldTraits<MeshPtr> {
    static void Load(MeshPtr& v, const Json& j, const LoadContext& c) { v = LoadMeshField(j, c); }
    static void Remap(MeshPtr&, const RemapTable&) {}
};

template <>
struct FieldTraits<MethodCall> {
    // {"target": <ref>, "method": "Name", "arg": <value>}
    static void Load(MethodCall& v, const Json& j, const LoadContext& c);
    static void Remap(MethodCall& v, const RemapTable& t) {
        FieldTraits<Ref<Object>>::Remap(v.target, t);
        RemapValue(v.arg, t);
    }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Load(std::vector<T>& v, const Json& j, const LoadContext& c) {
        // One entry that fails (a panel file that cannot be read, say) is one error line and keeps
        // its place empty; the others load.
        std::vector<T> out(LoadArraySize(j, c));
        for (size_t i = 0; i < out.size(); ++i) {
            try {
                FieldTraits<T>::Load(out[i], ArrayElement(j, i), c.At(std::to_string(i)));
            } catch (const FieldError& e) {
                ReportFieldError(e);
            }
        }
        v = std::move(out);
    }
    static void Remap(std::vector<T>& v, const RemapTable& t) {
        for (auto& e : v) FieldTraits<T>::Remap(e, t);
    }
};

}  // namespace zd
