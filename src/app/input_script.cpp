/*
 * Turns a JSON-lines script into per-frame input and plays it back in screen pixels. Load reads a
 * bounded regular file and hands its text to Parse, which checks each line and gathers events and
 * aims by frame number. FrameInput looks up one frame, shifts its touches by the current gesture
 * offset, then maps design pixels to the screen. That offset is shared state carried from call to
 * call, so frames must be asked for in rising order and the aim finder set before playback.
 */
#include "app/input_script.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "platform/file_read.h"
#include "platform/log.h"

namespace zd {
namespace {

using nlohmann::json;

// A script line is one flat event; anything nested deeper is not ours, and refusing it before the
// parser sees it keeps a hostile line from costing stack or memory.
constexpr int kMaxDepth = 16;
// Every script the game needs is far smaller; this bounds what a wrong --input file can cost.
constexpr size_t kMaxScriptBytes = size_t{64} << 20;

// Counts brackets without parsing. Those inside strings are skipped, and a backslash there skips
// the next character so that an escaped quote does not end the string. With limit 16 the 17th open
// bracket returns true. Unbalanced text is not judged here; json::parse refuses it afterwards.
bool NestedDeeperThan(const std::string& line, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

// A whole number in [lo, hi], whatever JSON number type holds it (4294967297 is not frame 1).
std::optional<int> WholeNumber(const json& j, long long lo, long long hi) {
    long long v = 0;
    // The unsigned case must come first, because is_number_integer is also true for unsigned
    // values, and one above the long long range would turn negative in the cast below. The
    // comparison needs hi to be non-negative, and the final cast needs lo and hi to lie within
    // int. A number written as 3.0 is a float and is refused.
    if (j.is_number_unsigned()) {
        const auto u = j.get<unsigned long long>();
        if (u > static_cast<unsigned long long>(hi)) return std::nullopt;
        v = static_cast<long long>(u);
    } else if (j.is_number_integer()) {
        v = j.get<long long>();
    } else {
        return std::nullopt;
    }
    if (v < lo || v > hi) return std::nullopt;
    return static_cast<int>(v);
}

// A coordinate that a float holds: finite and within its range.
std::optional<float> Coordinate(const json* j) {
    // Accepts null so that the result of Member can be passed straight in: a missing coordinate
    // and a mistyped one both come back as none.
    if (!j || !j->is_number()) return std::nullopt;
    const double d = j->get<double>();
    if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

// The pointer refers into `object` and is valid only while that value lives unchanged.
const json* Member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

bool InputScript::Load(const std::string& path, std::string* error) {
    std::string text, why;
    if (!ReadRegularFile(path, kMaxScriptBytes, text, &why)) {
        if (error) *error = Log::Escape(why) + " (the input script)";
        return false;
    }
    return Parse(text, path, error);
}

// Builds into local maps and moves them into the members only after the last line has passed, so a
// failed parse leaves the previously loaded script in place.
bool InputScript::Parse(const std::string& text, const std::string& name, std::string* error) {
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::map<int, InputFrame> events;
    std::map<int, Aim> aims;
    auto fail = [&](const std::string& why) {
        if (error) *error = Log::Escape(name) + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    static const std::map<std::string, TouchPhase> phases{
        {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
        {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
        {"cancelled", TouchPhase::Canceled},    {"canceled", TouchPhase::Canceled}};
    while (std::getline(lines, line)) {
        // Counted before blank and # lines are skipped, so the number in an error matches the one
        // an editor shows.
        ++lineNo;
        // The carriage return is included so that an empty line in a file with CRLF endings still
        // counts as blank.
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (NestedDeeperThan(line, kMaxDepth))
            return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        json j;
        try {
            j = json::parse(line);
        } catch (const json::exception& e) {
            // The parser's message quotes the token it stopped at, which may be huge or binary.
            return fail("not a JSON line: " + Log::Excerpt(e.what(), 160));
        }
        // An array or a bare number gets no frame and fails just below, so the Member calls after
        // that check can rely on j being an object.
        const json* frameValue = j.is_object() ? Member(j, "frame") : nullptr;
        const std::optional<int> frame =
            frameValue ? WholeNumber(*frameValue, 0, std::numeric_limits<int>::max()) : std::nullopt;
        if (!frame) return fail("each line needs \"frame\": a whole number from 0 to 2147483647");
        // Lines naming the same frame share one entry: keys and touches are appended and away
        // seconds add up, while a later aim replaces an earlier one. A line with only "frame"
        // still creates an entry, which lastFrame() counts.
        InputFrame& f = events[*frame];
        if (const json* key = Member(j, "key")) {
            if (!key->is_string()) return fail("\"key\" must be a key name such as \"escape\"");
            f.keysDown.push_back(key->get<std::string>());
        }
        if (const json* away = Member(j, "away")) {
            // Ten years of 365 days is 315360000 seconds, which fits an int.
            const std::optional<int> seconds = WholeNumber(*away, 0, 10LL * 365 * 86400);
            if (!seconds) return fail("\"away\" must be whole seconds from 0 to ten years");
            f.awaySeconds += *seconds;
            f.wentToBackground = true;
        }
        if (const json* aim = Member(j, "aim")) {
            const json* path = aim->is_object() ? Member(*aim, "path") : nullptr;
            const std::optional<float> x = aim->is_object() ? Coordinate(Member(*aim, "x")) : std::nullopt;
            const std::optional<float> y = aim->is_object() ? Coordinate(Member(*aim, "y")) : std::nullopt;
            if (!path || !path->is_string() || !x || !y)
                return fail("\"aim\" needs a \"path\" and the numbers \"x\" and \"y\"");
            aims[*frame] = {path->get<std::string>(), *x, *y};
        }
        if (const json* touches = Member(j, "touches")) {
            if (!touches->is_array()) return fail("\"touches\" must be an array");
            for (const json& t : *touches) {
                if (!t.is_object()) return fail("a touch must be an object");
                const std::optional<float> x = Coordinate(Member(t, "x")), y = Coordinate(Member(t, "y"));
                if (!x || !y) return fail("a touch needs numbers \"x\" and \"y\"");
                TouchPoint p;
                if (const json* id = Member(t, "id")) {
                    const std::optional<int> finger =
                        WholeNumber(*id, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                    if (!finger) return fail("a touch's \"id\" must be a whole number");
                    p.fingerId = *finger;
                }
                // A touch without "phase" is a new press, and one without "id" keeps the default
                // finger of TouchPoint.
                std::string phase = "began";
                if (const json* ph = Member(t, "phase")) {
                    if (!ph->is_string()) return fail("a touch's \"phase\" must be a name such as \"began\"");
                    phase = ph->get<std::string>();
                }
                auto it = phases.find(phase);
                if (it == phases.end()) return fail("unknown touch phase '" + Log::Excerpt(phase) + "'");
                p.phase = it->second;
                p.x = *x;
                p.y = *y;
                f.touches.push_back(p);
            }
        }
    }
    events_ = std::move(events);
    aims_ = std::move(aims);
    dx_ = dy_ = 0;
    return true;
}

// Const, yet it updates the mutable gesture offset. A frame without an entry returns before
// touching the offset, so a gesture may have gaps between its lines.
InputFrame InputScript::FrameInput(int frame, int width, int height) const {
    auto it = events_.find(frame);
    if (it == events_.end()) return {};
    InputFrame f = it->second;
    if (auto aim = aims_.find(frame); aim != aims_.end()) {
        // Cleared before the lookup, so without a finder, or with an object that is not on screen,
        // the touches stay as written instead of inheriting the previous gesture's offset.
        dx_ = dy_ = 0;
        if (finder_) {
            if (auto now = finder_(aim->second.path)) {
                // Written for an object at (640, 360) that is now at (700, 330), the offset is
                // (60, -30), and a touch scripted at (650, 365) lands on (710, 335).
                dx_ = now->first - aim->second.x;
                dy_ = now->second - aim->second.y;
            } else {
                Log::Info("Input script: " + Log::Excerpt(aim->second.path) +
                          " is not on screen; the touch goes where it was written");
            }
        }
    }
    // A frame without touches, such as a lone key press, must not end the gesture, hence the start
    // from non-empty.
    bool allUp = !f.touches.empty();
    for (TouchPoint& p : f.touches) {
        p.x += dx_, p.y += dy_;
        allUp = allUp && (p.phase == TouchPhase::Ended || p.phase == TouchPhase::Canceled);
    }
    // Reset only after the loop has moved the touches, so the lifting touch still gets the offset
    // its press had.
    if (allUp) dx_ = dy_ = 0;
    // Design pixels (top-left origin) to screen pixels (bottom-left origin), letterboxed like the UI.
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    // The smaller ratio keeps the whole design visible, and the rest becomes equal bars. On a 1920
    // x 1200 screen scale is min(1.5, 1.67) = 1.5, ox is 0 and oy is (1200 - 1080) / 2 = 60. The
    // design's top-left corner (0, 0) then maps to (0, 1140), and its centre (640, 360) to (960,
    // 600).
    float scale = std::min(w / 1280.0f, h / 720.0f);
    float ox = (w - 1280 * scale) / 2, oy = (h - 720 * scale) / 2;
    for (TouchPoint& p : f.touches) {
        p.x = ox + p.x * scale;
        p.y = oy + (720 - p.y) * scale;
    }
    return f;
}

}  // namespace zd
