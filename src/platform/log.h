#pragma once
// The game's log: one line per entry, "info: TEXT", "warning: TEXT" or "error: TEXT".
// Lines go to stderr (unless silenced), to an optional file and to an in-memory sink that tests read.
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace zd {

enum class LogLevel { Info, Warning, Error };

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    /// Also append every line to this file (empty path: stop). Returns false if it cannot be opened.
    static bool SetFile(const std::string& path);
    /// Turns the stderr copy on or off (tests keep it off to stay quiet).
    static void SetStderr(bool on);

    /// The in-memory sink: every entry since the last Clear().
    static std::vector<LogEntry> Entries();
    static void Clear();
    /// True when some entry has this level and contains the text.
    static bool Contains(LogLevel level, std::string_view text);
    static std::string Format(const LogEntry& e);
};

}  // namespace zd
