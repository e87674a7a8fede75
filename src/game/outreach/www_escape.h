#pragma once
// The escaping of texts put into a mail link.
#include <string>

namespace zd {

/// Form escaping: a space becomes "+"; bytes outside 32-126 and the characters
/// @ & ; : < > = ? " ' / \ ! # % + $ , { } | ^ [ ] ` become "%" and two lowercase hex digits;
/// every other byte passes unchanged.
std::string WwwEscape(const std::string& text);

}  // namespace zd
