/*
 * Strict text-to-number check for values that callers go on to use as indexes.
 */
#include "game/screens/character_number.h"

#include <charconv>

#include "platform/log.h"

namespace zd {

std::optional<int> ParseCharacterNumber(const std::string& text, int count, const char* where) {
    int n = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, n);
    // Testing ptr against end refuses "3x", which parses as 3 but leaves a character over. With
    // count 4, "0" and "5" fail the range.
    if (ec == std::errc() && ptr == end && !text.empty() && n >= 1 && n <= count) return n;
    Log::Error(std::string(where) + ": '" + text + "' is not a character number from 1 to " +
               std::to_string(count));
    return std::nullopt;
}

}  // namespace zd
