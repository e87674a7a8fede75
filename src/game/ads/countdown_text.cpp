/*
 * Converts between seconds or clock times and their fixed text forms, keeping no state.
 */
#include "game/ads/countdown_text.h"

#include <cmath>
#include <cstdio>

namespace zd {

std::string FormatCountdown(float levelTime) {
    const int m = static_cast<int>(std::floor(std::fmod(levelTime / 60.0f, 60.0f)));
    const int s = static_cast<int>(std::floor(std::fmod(levelTime, 60.0f)));
    // Decides the zero before the seconds: 65 gives m = 1 and s = 5, so the text is "01:05".
    const bool a = std::fmod(levelTime, 60.0f) < 10;
    const bool b = levelTime / 60.0f < 10;
    std::string ms = std::to_string(m), ss = std::to_string(s);
    return (b ? "0" : "") + ms + (a ? ":0" : ":") + ss;
}

std::string FormatTimeOfDay(int hour, int minute, int second) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", hour, minute, second);
    return buf;
}

std::optional<int> ParseTimeOfDay(const std::string& text) {
    // The length test comes first, so the fixed indexes here and in `two` stay inside the text.
    // `two` answers -1 for a non-digit, which the range tests below reject.
    if (text.size() != 8 || text[2] != ':' || text[5] != ':') return std::nullopt;
    auto two = [&](size_t at) -> int {
        char a = text[at], b = text[at + 1];
        if (a < '0' || a > '9' || b < '0' || b > '9') return -1;
        return (a - '0') * 10 + (b - '0');
    };
    int h = two(0), m = two(3), s = two(6);
    if (h < 0 || h > 23 || m < 0 || m > 59 || s < 0 || s > 59) return std::nullopt;
    return h * 3600 + m * 60 + s;
}

int SecondsSinceTimeOfDay(int thenSeconds, int nowSeconds) {
    constexpr int kDay = 86400;
    // The remainder of a negative number is negative in C++, so a day is added before the second
    // one: from 80000 to 1000 is -79000, which becomes 7400.
    return ((nowSeconds - thenSeconds) % kDay + kDay) % kDay;
}

}  // namespace zd
