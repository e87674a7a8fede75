#pragma once
// The argument of a call by name (messages, delayed calls, button handlers): nothing, a text, an
// int, a float, a bool, or a reference to a scene object or component.
#include <string>
#include <variant>

#include "engine/object.h"

namespace zd {

using Value = std::variant<std::monostate, std::string, int, float, bool, Ref<Object>>;

/// A short readable form for log lines ("none", "\"3\"", "12", "ref #5").
std::string DescribeValue(const Value& v);

}  // namespace zd
