#pragma once
// The game's log: one line per entry, "info: TEXT", "warning: TEXT" or "error: TEXT".
// Control characters and bytes that are not UTF-8 are escaped, so one entry is always one line.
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

    /// Also append every line to this file (empty path: stop). The file starts empty; a path that
    /// holds a link, a device or a folder is refused. Returns false (with *error) if it cannot be
    /// created.
    static bool SetFile(const std::string& path, std::string* error = nullptr);
    /// Turns the stderr copy on or off (tests keep it off to stay quiet).
    static void SetStderr(bool on);

    /// The in-memory sink: every entry since the last Clear().
    static std::vector<LogEntry> Entries();
    static void Clear();
    /// True when some entry has this level and contains the text.
    static bool Contains(LogLevel level, std::string_view text);
    static std::string Format(const LogEntry& e);

    /// The text with control characters and NUL written as \n, \t, \r or \xNN, and bytes that are
    /// not UTF-8 as \xNN; every entry passes through it.
    static std::string Escape(std::string_view text);
    /// Escape of at most `maxBytes` of the text, saying how long the whole was when it is cut: for
    /// quoting outside input (a token, a line) in an error.
    static std::string Excerpt(std::string_view text, size_t maxBytes = 80);
};

}  // namespace zd
