/*
 * Turns the text of an events file into a list of Event records, and turns NAME=VALUE text into
 * JSON values. ParseEvents splits each line into words and hands them to ParseLine, which picks a
 * branch by the second word and fills one Event; touch and mouse lines share ParseHit for their
 * ending. A failing helper leaves its reason in a string, to which ParseEvents adds the line
 * number before stopping. Arguments of a call are checked here but stay as text in the Event.
 */
#include "replay_events.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/log.h"

namespace zd::replay {
namespace {

// The whole string must be a number: "12x" stops at 'x' and fails, as do an empty string, a
// leading '+' and a value too large for int. A failed call may still have changed `out`, as "12x"
// leaves 12 there.
bool ParseInt(const std::string& s, int& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && end == s.data() + s.size();
}

bool ParseFloat(const std::string& s, float& out) {
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // from_chars accepts "inf" and "nan", so the finite check is what keeps them out of
    // coordinates.
    return ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

std::optional<TouchPhase> PhaseNamed(const std::string& s) {
    static const std::pair<const char*, TouchPhase> names[] = {{"began", TouchPhase::Began},
                                                               {"moved", TouchPhase::Moved},
                                                               {"stationary", TouchPhase::Stationary},
                                                               {"ended", TouchPhase::Ended},
                                                               {"cancelled", TouchPhase::Canceled}};
    for (auto [name, phase] : names)
        if (s == name) return phase;
    return std::nullopt;
}

std::optional<MouseState> MouseNamed(const std::string& s) {
    if (s == "down") return MouseState::Down;
    if (s == "held") return MouseState::Held;
    if (s == "up") return MouseState::Up;
    return std::nullopt;
}

// Reads "U V" or "miss" from words[at...]; the event must end there.
bool ParseHit(const std::vector<std::string>& words, size_t at, Event& e, std::string& why) {
    // The size is compared before words[at] is read, because callers may pass `at` equal to
    // words.size(). "5 touch 0 began miss" has 5 words and at = 4, so it matches here.
    if (words.size() == at + 1 && words[at] == "miss") {
        e.uv.reset();
        return true;
    }
    float u = 0, v = 0;
    if (words.size() != at + 2 || !ParseFloat(words[at], u) || !ParseFloat(words[at + 1], v)) {
        why = "expected a texture coordinate \"U V\" or \"miss\" at the end";
        return false;
    }
    e.uv = Vector2{u, v};
    return true;
}

// Operations with arguments the tool calls directly, with how many numbers each takes.
int NumberArgsOf(const std::string& name) {
    if (name == "DrawCircle" || name == "DrawPatternCircle") return 2;
    if (name == "DrawLine") return 4;
    if (name == "SetBrushSize") return 1;
    // -1 marks a name without a fixed count, which ParseLine tells apart by its sign.
    return -1;
}

bool ParseLine(const std::vector<std::string>& w, Event& e, std::string& why) {
    if (w.size() < 2 || !ParseInt(w[0], e.frame) || e.frame < 0) {
        why = "expected a frame number (0 or more) and an event";
        return false;
    }
    const std::string& kind = w[1];
    if (kind == "touch") {
        e.kind = EventKind::Touch;
        if (w.size() < 4 || !ParseInt(w[2], e.fingerId)) {
            why = "expected \"F touch ID PHASE U V\"";
            return false;
        }
        auto phase = PhaseNamed(w[3]);
        if (!phase) {
            why = "unknown touch phase '" + Log::Excerpt(w[3]) +
                  "' (began, moved, stationary, ended or cancelled)";
            return false;
        }
        e.phase = *phase;
        return ParseHit(w, 4, e, why);
    }
    if (kind == "mouse") {
        e.kind = EventKind::Mouse;
        // A line without a state word takes the same path as an unknown state, so both get the one
        // message.
        auto state = w.size() > 2 ? MouseNamed(w[2]) : std::nullopt;
        if (!state) {
            why = "expected \"F mouse down|held|up U V\"";
            return false;
        }
        e.mouse = *state;
        return ParseHit(w, 3, e, why);
    }
    if (kind == "key") {
        e.kind = EventKind::Key;
        if (w.size() != 3) {
            why = "expected \"F key NAME\"";
            return false;
        }
        e.name = w[2];
        return true;
    }
    if (kind == "call") {
        e.kind = EventKind::Call;
        if (w.size() < 3) {
            why = "expected \"F call NAME ARGS...\"";
            return false;
        }
        e.name = w[2];
        // The size check above guarantees three words, so begin() + 3 is at most end() and a bare
        // "F call NAME" gives empty args.
        e.args.assign(w.begin() + 3, w.end());
        // "set" is handled before the count lookup, which would return -1 and let through an
        // argument without '='. The split parts are dropped, since only the form is checked. Words
        // are split at whitespace, so a value containing a space arrives as two arguments and
        // fails, even in quotes.
        if (e.name == "set") {
            std::string field, value;
            if (e.args.size() != 1 || !SplitAssignment(e.args[0], field, value)) {
                why = "expected \"F call set NAME=VALUE\"";
                return false;
            }
            return true;
        }
        const int numbers = NumberArgsOf(e.name);
        if (numbers < 0) {
            if (e.args.size() > 1) {
                why = "operation '" + Log::Excerpt(e.name) + "' takes at most one argument";
                return false;
            }
            return true;
        }
        if (static_cast<int>(e.args.size()) != numbers) {
            why = e.name + " takes " + std::to_string(numbers) + " number(s)";
            return false;
        }
        // The parsed numbers are discarded; this loop only rejects bad text early, while the line
        // number is known. DrawLine accepts fractions such as "1.5", while the other counted
        // operations need whole numbers.
        for (const std::string& a : e.args) {
            float f = 0;
            int i = 0;
            const bool whole = e.name != "DrawLine";
            if (whole ? !ParseInt(a, i) : !ParseFloat(a, f)) {
                why =
                    e.name + ": '" + Log::Excerpt(a) + "' is not " + (whole ? "a whole number" : "a number");
                return false;
            }
        }
        return true;
    }
    why = "unknown event '" + Log::Excerpt(kind) + "' (touch, mouse, key or call)";
    return false;
}

}  // namespace

// Events are appended in file order without clearing `out`, so after a failure it still holds
// those from the lines before the bad one.
bool ParseEvents(const std::string& text, std::vector<Event>& out, std::string& error) {
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        // Counted before blank and '#' lines are skipped, so reported numbers match the file as an
        // editor shows it.
        ++lineNo;
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // Words from >> are never empty, so w[0][0] exists. An indented '#' also starts a comment,
        // but one after an event counts as extra words.
        if (w.empty() || w[0][0] == '#') continue;
        Event e;
        e.line = lineNo;
        std::string why;
        if (!ParseLine(w, e, why)) {
            error = std::to_string(lineNo) + ": " + why;
            return false;
        }
        out.push_back(std::move(e));
    }
    return true;
}

// Splits at the first '=', so "a=b=c" gives name "a" and value "b=c", and "a=" gives an empty
// value. The outputs are untouched on failure.
bool SplitAssignment(const std::string& text, std::string& name, std::string& value) {
    const size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    name = text.substr(0, eq);
    value = text.substr(eq + 1);
    return true;
}

// Tries the narrowest reading first and falls through to plain text. Quotes come first so that
// "\"5\"" stays text and a quoted comma makes no list.
nlohmann::json FieldValue(const std::string& text) {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    if (text == "true") return true;
    if (text == "false") return false;
    long long whole = 0;
    {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), whole);
        // Integers are tried before doubles, so "3" stays an integer while "3.0" becomes a double.
        // Digits too long for long long fall through and become a double.
        if (ec == std::errc() && end == text.data() + text.size()) return whole;
    }
    double number = 0;
    {
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
        if (ec == std::errc() && end == text.data() + text.size() && std::isfinite(number)) return number;
    }
    // Each part goes through FieldValue again, so "1,2.5,true" gives an integer, a double and a
    // boolean. An empty part in the middle becomes empty text, while a single trailing comma adds
    // nothing.
    if (text.find(',') != std::string::npos) {
        nlohmann::json list = nlohmann::json::array();
        std::string part;
        std::istringstream parts(text);
        while (std::getline(parts, part, ',')) list.push_back(FieldValue(part));
        return list;
    }
    return text;
}

}  // namespace zd::replay
