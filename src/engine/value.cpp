/*
 * Turns a Value into short text for log lines such as ReportBadArgument's, with std::visit
 * choosing the overload by the type held.
 */
#include "engine/value.h"

namespace zd {

std::string DescribeValue(const Value& v) {
    struct {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(int i) const { return std::to_string(i); }
        // Six decimals are written, so 0.5 reads "0.500000" and differs visibly from an int.
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const Ref<Object>& r) const { return "ref #" + std::to_string(r.id()); }
    } visitor;
    return std::visit(visitor, v);
}

}  // namespace zd
