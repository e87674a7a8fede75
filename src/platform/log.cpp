#include "platform/log.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <memory>

#include "platform/safe_file.h"

namespace zd {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogEntry> entries;
    std::unique_ptr<SafeFile> file;
    bool toStderr = true;
};

LogState& State() {
    static auto* s = new LogState();  // usable from any destructor at exit
    return *s;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "info: ";
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
    }
    return "";
}

// Length of the UTF-8 sequence starting at text[i], or 0 when it is not a valid one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char c = byte(i);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 0;
    if (n == 0 || i + n > text.size()) return 0;
    for (size_t k = 1; k < n; ++k)
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
    // Overlong forms, surrogates and code points past U+10FFFF are not text either.
    if (n == 2 && c < 0xC2) return 0;
    if (n == 3 && ((c == 0xE0 && byte(i + 1) < 0xA0) || (c == 0xED && byte(i + 1) >= 0xA0))) return 0;
    if (n == 4 && ((c == 0xF0 && byte(i + 1) < 0x90) || c > 0xF4 || (c == 0xF4 && byte(i + 1) >= 0x90)))
        return 0;
    return n;
}

}  // namespace

std::string Log::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        const size_t n = Utf8Length(text, i);
        if (n > 1 || (n == 1 && c >= 0x20 && c != 0x7F)) {
            out.append(text.substr(i, n));
            i += n;
            continue;
        }
        if (c == '\n')
            out += "\\n";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\r')
            out += "\\r";
        else
            out += std::string("\\x") + kHex[c >> 4] + kHex[c & 0xF];
        ++i;
    }
    return out;
}

std::string Log::Excerpt(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return Escape(text);
    // Cut on a character boundary so the excerpt stays readable text.
    size_t cut = maxBytes;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return Escape(text.substr(0, cut)) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Log::Format(const LogEntry& e) {
    return std::string(Prefix(e.level)) + e.text;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // One entry is one line: a newline, NUL or other control byte, or bytes that are not UTF-8,
    // arrive here from files and options and must not break the line or the terminal.
    s.entries.push_back({level, Escape(text)});
    // Bound the sink so a very long run cannot grow it forever.
    if (s.entries.size() > 200000) s.entries.erase(s.entries.begin(), s.entries.begin() + 100000);
    std::string line = Format(s.entries.back());
    if (s.toStderr) std::cerr << line << '\n';
    if (s.file) {
        line += '\n';
        std::string ignored;  // a log that cannot be written has nowhere to report it
        s.file->Write(line.data(), line.size(), &ignored);
    }
}

bool Log::SetFile(const std::string& path, std::string* error) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    if (path.empty()) return true;
    // A fresh file put in place at once: a link planted at the path, or at a temporary name, is
    // replaced or refused, never written through.
    auto file = std::make_unique<SafeFile>();
    if (!file->Open(path, error) || !file->CommitAndKeepOpen(error)) return false;
    s.file = std::move(file);
    return true;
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
