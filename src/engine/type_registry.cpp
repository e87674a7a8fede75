/*
 * Looks up component types, fields and methods by name and runs what is found. A component leads
 * through its type name to its TypeInfo in types_, and from there to a FieldInfo or MethodInfo
 * whose stored function does the typed work. The ConvertArg overloads are what those stored
 * functions use to turn a Value into a method's parameter. A type must have been added before its
 * components can be reached this way.
 */
#include "engine/type_registry.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/log.h"

namespace zd {

TypeRegistry& TypeRegistry::Get() {
    static TypeRegistry registry;
    return registry;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    // At most one entry can match, because AddField replaces an entry of the same name instead of
    // adding a second.
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
    auto it = methods.find(method);
    return it == methods.end() ? nullptr : &it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& typeName) const {
    auto it = types_.find(typeName);
    return it == types_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(const Component& c) const {
    return Find(c.GetTypeName());
}

bool TypeRegistry::HasMethod(const Component& c, const std::string& method) const {
    const TypeInfo* info = Find(c);
    return info && info->FindMethod(method);
}

bool TypeRegistry::Call(Component& c, const std::string& method, const Value& arg) const {
    const TypeInfo* info = Find(c);
    const MethodInfo* m = info ? info->FindMethod(method) : nullptr;
    if (!m) {
        Log::Error(std::string("No method '") + method + "' on component " + c.GetTypeName() + " of '" +
                   c.name() + "'");
        return false;
    }
    // The stored call logs an argument that does not fit by itself, so false is passed on without
    // another message.
    return m->call(c, arg);
}

bool TypeRegistry::SetField(Component& c, const std::string& field, const Json& value,
                            const LoadContext& ctx) const {
    const TypeInfo* info = Find(c);
    const FieldInfo* f = info ? info->FindField(field) : nullptr;
    if (!f) {
        Log::Error(std::string("Unknown field '") + field + "' on component " + c.GetTypeName());
        return false;
    }
    // Loaders signal a bad value by throwing FieldError; it becomes a log line and false here,
    // while other exceptions pass through.
    try {
        f->load(c, value, ctx);
    } catch (const FieldError& e) {
        Log::Error(e.what());
        return false;
    }
    return true;
}

void ReportBadArgument(const Component& c, const std::string& method, const Value& v) {
    Log::Error(std::string("Method ") + c.GetTypeName() + "." + method + " cannot take the argument " +
               DescribeValue(v));
}

bool ConvertArg(const Value& v, std::string& out) {
    if (auto* s = std::get_if<std::string>(&v)) {
        out = *s;
        return true;
    }
    return false;
}

bool ConvertArg(const Value& v, int& out) {
    if (auto* i = std::get_if<int>(&v)) {
        out = *i;
        return true;
    }
    if (auto* f = std::get_if<float>(&v)) {
        // The fraction is dropped towards zero: 2.9 gives 2 and -2.9 gives -2.
        out = static_cast<int>(*f);
        return true;
    }
    return false;
}

bool ConvertArg(const Value& v, float& out) {
    if (auto* f = std::get_if<float>(&v)) {
        out = *f;
        return true;
    }
    if (auto* i = std::get_if<int>(&v)) {
        out = static_cast<float>(*i);
        return true;
    }
    return false;
}

bool ConvertArg(const Value& v, bool& out) {
    // Numbers do not count as a bool: an int 1 is refused and out stays untouched.
    if (auto* b = std::get_if<bool>(&v)) {
        out = *b;
        return true;
    }
    return false;
}

bool ConvertArg(const Value& v, Object*& out) {
    if (auto* r = std::get_if<Ref<Object>>(&v)) {
        out = r->get();
        return true;
    }
    return false;
}

}  // namespace zd
