#pragma once
// The events file of paint-replay, one event a line:
//   F touch ID PHASE U V     a touch of finger ID in phase began|moved|stationary|ended|cancelled
//                            whose ray hits texture coordinate (U, V); "miss" instead of U V for
//                            a ray that hits nothing
//   F mouse down|held|up U V the primary mouse button in that state over (U, V) (or "miss")
//   F key NAME               a key that went down ("u")
//   F call NAME ARGS...      a painter operation or field write before frame F's update:
//                            DrawCircle X Y, DrawPatternCircle X Y, DrawLine X0 Y0 X1 Y1,
//                            SetBrushSize N, set NAME=VALUE, or any operation without arguments
// F is the frame number, from 0. Blank lines and lines starting with '#' are skipped.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "platform/input_frame.h"

namespace zd::replay {

enum class EventKind { Touch, Mouse, Key, Call };
enum class MouseState { Down, Held, Up };

struct Event {
    int line = 0;
    int frame = 0;
    EventKind kind = EventKind::Touch;
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    MouseState mouse = MouseState::Down;
    /// The hit's texture coordinate; none for a miss.
    std::optional<Vector2> uv;
    /// Key name, or the operation's name.
    std::string name;
    /// The operation's arguments as written.
    std::vector<std::string> args;
};

/// Parses the text of an events file. On a line that does not parse, returns false and sets
/// `error` to "LINE: reason".
bool ParseEvents(const std::string& text, std::vector<Event>& out, std::string& error);

/// A field's value as written on the command line or in a "set" call, in the scene-data form the
/// type registry reads: true/false, numbers, "a,b,c" as an array of numbers, anything else (or
/// anything in double quotes) as text.
nlohmann::json FieldValue(const std::string& text);

/// Splits "NAME=VALUE"; false when there is no '=' or the name is empty.
bool SplitAssignment(const std::string& text, std::string& name, std::string& value);

}  // namespace zd::replay
