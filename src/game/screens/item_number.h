#pragma once
// Item, tab, nail and finger numbers arrive as decimal text (an entry's name, or the text bound to
// its handler). A text that is not a whole 32-bit number stops the handler with an error line.
#include <string>

namespace zd {

/// Parses `text` as a decimal 32-bit integer (optional sign, nothing else). On failure logs
/// "<handler>: '<text>' is not a number" as an error and returns false.
bool ParseItemNumber(const std::string& text, const char* handler, int& out);

}  // namespace zd
