#pragma once
// The texts of the lines logged at one level, in order: for tests that count and read them.
#include <string>
#include <vector>

#include "platform/log.h"

namespace zd::test {

inline std::vector<std::string> LogLines(LogLevel level) {
    std::vector<std::string> out;
    for (const LogEntry& e : Log::Entries())
        if (e.level == level) out.push_back(e.text);
    return out;
}

}  // namespace zd::test
