/*
 * Builds the escaped text byte by byte, so a multi-byte UTF-8 character becomes several escapes in
 * a row.
 */
#include "game/outreach/www_escape.h"

#include <string_view>

namespace zd {

std::string WwwEscape(const std::string& text) {
    static constexpr std::string_view kSpecial = "@&;:<>=?\"'/\\!#%+$,{}|^[]`";
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    // Three bytes out per byte in is the worst case, so the string need not grow in the loop.
    out.reserve(text.size() * 3);
    for (unsigned char c : text) {
        if (c == ' ') {
            out += '+';
        } else if (c < 32 || c > 126 || kSpecial.find(static_cast<char>(c)) != std::string_view::npos) {
            out += '%';
            // High half first: "/" is 47, or 2 x 16 + 15, giving "%2f". The unsigned loop variable
            // keeps both indexes within 0 to 15 for bytes above 127.
            out += kHex[c >> 4];
            out += kHex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

}  // namespace zd
