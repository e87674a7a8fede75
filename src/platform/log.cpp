#include "platform/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>

namespace zd {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogEntry> entries;
    std::ofstream file;
    bool toStderr = true;
};

LogState& State() {
    static auto* s = new LogState();  // usable from any destructor at exit
    return *s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "info: ";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

std::string Log::Format(const LogEntry& e) { return std::string(Prefix(e.level)) + e.text; }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.push_back({level, std::string(text)});
    // Bound the sink so a very long run cannot grow it forever.
    if (s.entries.size() > 200000) s.entries.erase(s.entries.begin(), s.entries.begin() + 100000);
    std::string line = Format(s.entries.back());
    if (s.toStderr) std::cerr << line << '\n';
    if (s.file.is_open()) s.file << line << '\n' << std::flush;
}

bool Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return true;
    s.file.open(path, std::ios::out | std::ios::trunc);
    return s.file.is_open();
}

void Log::SetStderr(bool on) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = on;
}

std::vector<LogEntry> Log::Entries() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.entries;
}

void Log::Clear() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.entries.clear();
}

bool Log::Contains(LogLevel level, std::string_view text) {
    for (const LogEntry& e : Entries())
        if (e.level == level && e.text.find(text) != std::string::npos) return true;
    return false;
}

}  // namespace zd
