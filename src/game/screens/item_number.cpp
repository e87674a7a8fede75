/*
 * Turns a whole text into an int, or logs the handler and text and leaves `out` unchanged.
 */
#include "game/screens/item_number.h"

#include <charconv>

#include "platform/log.h"

namespace zd {

bool ParseItemNumber(const std::string& text, const char* handler, int& out) {
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars accepts a leading minus but no plus, so the plus is skipped here.
    if (begin != end && *begin == '+') ++begin;
    int value = 0;
    auto [ptr, ec] = std::from_chars(begin, end, value);
    if (begin == end || ec != std::errc{} || ptr != end) {
        Log::Error(std::string(handler) + ": '" + text + "' is not a number");
        return false;
    }
    out = value;
    return true;
}

}  // namespace zd
