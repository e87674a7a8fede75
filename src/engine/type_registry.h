#pragma once
// The type registry: every component type registers its name, a factory, its fields (for scene
// loading, cloning and reference remapping) and the methods that may be called by name. Scene files,
// button handler lists, messages and delayed calls all go through it; an unknown name is a logged
// error, never a crash.
//
//   class Foo : public Component {
//       ZD_COMPONENT("Foo")
//   public:
//       int count = 0;
//       void Bump(int by);
//       static void Describe(TypeBuilder<Foo>& t) { t.Field("count", &Foo::count).Method("Bump", &Foo::Bump);
//       }
//   };
//   TypeRegistry::Get().Add<Foo>();
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/field_traits.h"
#include "engine/value.h"

namespace zd {

class Component;

void ReportBadArgument(const Component& c, const std::string& method, const Value& v);

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const Json&, const LoadContext&)> load;
    std::function<void(const Component&, Component&)> copy;
    std::function<void(Component&, const RemapTable&)> remap;
    bool isPicture = false;  // a text naming a picture
};

enum class ArgKind { None, String, Int, Float, Bool, Object, Transform, Component };

struct MethodInfo {
    std::string name;
    ArgKind kind = ArgKind::None;
    /// Calls the method; returns false (having logged why) when the argument does not fit.
    std::function<bool(Component&, const Value&)> call;
    /// Whether an argument fits, without calling (for checks of bound calls).
    std::function<bool(const Value&)> accepts;
};

struct TypeInfo {
    std::string name;
    std::function<std::unique_ptr<Component>()> factory;
    std::vector<FieldInfo> fields;
    std::map<std::string, MethodInfo> methods;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
};

template <class T>
class TypeBuilder;

class TypeRegistry {
  public:
    static TypeRegistry& Get();

    /// Registers T by T::kTypeName with the fields and methods T::Describe gives. Adding the same
    /// type twice keeps the first.
    template <class T>
    void Add();

    const TypeInfo* Find(const std::string& typeName) const;
    const TypeInfo* Find(const Component& c) const;

    /// Calls a registered method by name. Logs an error and returns false if the component's type has
    /// no such method or the argument does not fit.
    bool Call(Component& c, const std::string& method, const Value& arg = {}) const;
    bool HasMethod(const Component& c, const std::string& method) const;

    /// Writes a field by name from a JSON value (scene data form). False (with an error) if unknown.
    bool SetField(Component& c, const std::string& field, const Json& value, const LoadContext& ctx) const;

  private:
    std::unordered_map<std::string, std::unique_ptr<TypeInfo>> types_;
};

/// Converts a Value to what a method parameter of type P needs. Returns false when it cannot.
bool ConvertArg(const Value& v, std::string& out);
bool ConvertArg(const Value& v, int& out);
bool ConvertArg(const Value& v, float& out);
bool ConvertArg(const Value& v, bool& out);
bool ConvertArg(const Value& v, Object*& out);

/// An enum argument: its number, or (for named enums) its value name.
template <class E>
bool ConvertEnumArg(const Value& v, E& out) {
    if (auto* i = std::get_if<int>(&v)) {
        out = static_cast<E>(*i);
        return true;
    }
    if constexpr (NamedEnum<E>) {
        static_assert(EnumNamesFollowEnum<E>(), "EnumNames<E> must name every value of E in order");
        if (auto* s = std::get_if<std::string>(&v)) {
            const auto& names = EnumNames<E>::names;
            for (size_t k = 0; k < names.size(); ++k)
                if (*s == names[k]) {
                    out = static_cast<E>(k);
                    return true;
                }
        }
    }
    return false;
}

/// The largest size a scene file may give (a hundred screens across).
constexpr float kMaxSceneSize = 100000;

template <class T>
class TypeBuilder {
  public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class M, class Owner>
    TypeBuilder& Field(const std::string& name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        FieldInfo f;
        f.name = name;
        f.load = [member, name](Component& c, const Json& j, const LoadContext& ctx) {
            FieldTraits<M>::Load(static_cast<T&>(c).*member, j, ctx.At(name));
        };
        f.copy = [member](const Component& src, Component& dst) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        f.remap = [member](Component& c, const RemapTable& table) {
            FieldTraits<M>::Remap(static_cast<T&>(c).*member, table);
        };
        AddField(std::move(f));
        return *this;
    }

    /// A size in design units (a width, a cell): 0 up to `kMaxSceneSize`; a negative, endless or
    /// huge one is an error line and the field keeps its value.
    template <class Owner>
    TypeBuilder& Size(const std::string& name, float Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        Field(name, member);
        for (FieldInfo& f : info_.fields)
            if (f.name == name)
                f.load = [member, name](Component& c, const Json& j, const LoadContext& ctx) {
                    float v = 0;
                    FieldTraits<float>::Load(v, j, ctx.At(name));
                    if (!(v >= 0 && v <= kMaxSceneSize))
                        ctx.At(name).Fail(
                            "a size from 0 to " + std::to_string(static_cast<int>(kMaxSceneSize)), j);
                    static_cast<T&>(c).*member = v;
                };
        return *this;
    }

    /// A text field that names a picture (a sprite name): checked to exist when a file loads.
    template <class Owner>
    TypeBuilder& Picture(const std::string& name, std::string Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        Field(name, member);
        for (FieldInfo& f : info_.fields)
            if (f.name == name) {
                f.load = [member, name](Component& c, const Json& j, const LoadContext& ctx) {
                    LoadPictureName(static_cast<T&>(c).*member, j, ctx.At(name));
                };
                f.isPicture = true;
            }
        return *this;
    }

    template <class Owner>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)()) {
        AddMethod(name, ArgKind::None, [fn](Component& c, const Value&) {
            (static_cast<T&>(c).*fn)();
            return true;
        });
        return Accepts(name, [](const Value& v) { return std::holds_alternative<std::monostate>(v); });
    }

    template <class Owner, class P>
    TypeBuilder& Method(const std::string& name, void (Owner::*fn)(P)) {
        using Arg = std::remove_cvref_t<P>;
        if constexpr (std::is_pointer_v<Arg>) {
            using Target = std::remove_pointer_t<Arg>;
            ArgKind kind = std::is_same_v<Target, GameObject>  ? ArgKind::Object
                           : std::is_same_v<Target, Transform> ? ArgKind::Transform
                                                               : ArgKind::Component;
            AddMethod(name, kind, [fn, name](Component& c, const Value& v) {
                Target* target = ResolvePointerArg<Target>(v);
                if (!target && !std::holds_alternative<std::monostate>(v)) return BadArg(c, name, v);
                (static_cast<T&>(c).*fn)(target);
                return true;
            });
            return Accepts(name, [](const Value& v) {
                return std::holds_alternative<std::monostate>(v) || ResolvePointerArg<Target>(v) != nullptr;
            });
        } else if constexpr (std::is_enum_v<Arg>) {
            AddMethod(name, ArgKind::Int, [fn, name](Component& c, const Value& v) {
                Arg a{};
                if (!ConvertEnumArg(v, a)) return BadArg(c, name, v);
                (static_cast<T&>(c).*fn)(a);
                return true;
            });
            return Accepts(name, [](const Value& v) {
                Arg a{};
                return ConvertEnumArg(v, a);
            });
        } else {
            ArgKind kind = std::is_same_v<Arg, std::string> ? ArgKind::String
                           : std::is_same_v<Arg, int>       ? ArgKind::Int
                           : std::is_same_v<Arg, float>     ? ArgKind::Float
                                                            : ArgKind::Bool;
            AddMethod(name, kind, [fn, name](Component& c, const Value& v) {
                Arg a{};
                if (!ConvertArg(v, a)) return BadArg(c, name, v);
                (static_cast<T&>(c).*fn)(a);
                return true;
            });
            return Accepts(name, [](const Value& v) {
                Arg a{};
                return ConvertArg(v, a);
            });
        }
    }

  private:
    template <class Target>
    static Target* ResolvePointerArg(const Value& v);
    static bool BadArg(Component& c, const std::string& method, const Value& v);
    void AddField(FieldInfo f);
    TypeBuilder& AddMethod(const std::string& name, ArgKind kind,
                           std::function<bool(Component&, const Value&)> call) {
        MethodInfo m;
        m.name = name;
        m.kind = kind;
        m.call = std::move(call);
        info_.methods[name] = std::move(m);
        return *this;
    }

    TypeBuilder& Accepts(const std::string& name, std::function<bool(const Value&)> accepts) {
        info_.methods[name].accepts = std::move(accepts);
        return *this;
    }

    TypeInfo& info_;
};

template <class T>
void TypeRegistry::Add() {
    if (types_.count(T::kTypeName)) return;
    auto info = std::make_unique<TypeInfo>();
    info->name = T::kTypeName;
    info->factory = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> builder(*info);
    T::Describe(builder);
    types_[info->name] = std::move(info);
}

template <class T>
void TypeBuilder<T>::AddField(FieldInfo f) {
    for (auto& existing : info_.fields)
        if (existing.name == f.name) {
            existing = std::move(f);
            return;
        }
    info_.fields.push_back(std::move(f));
}

template <class T>
bool TypeBuilder<T>::BadArg(Component& c, const std::string& method, const Value& v) {
    ReportBadArgument(c, method, v);
    return false;
}

}  // namespace zd

#include "engine/type_registry_inl.h"
