#include "app/input_script.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace zd {

bool InputScript::Load(const std::string& path, std::string* error) {
    std::ifstream in(path);
    if (!in) {
        if (error) *error = path + ": cannot open the input script";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return Parse(ss.str(), path, error);
}

bool InputScript::Parse(const std::string& text, const std::string& name, std::string* error) {
    using nlohmann::json;
    std::istringstream lines(text);
    std::string line;
    int lineNo = 0;
    std::map<int, InputFrame> events;
    auto fail = [&](const std::string& why) {
        if (error) *error = name + ":" + std::to_string(lineNo) + ": " + why;
        return false;
    };
    while (std::getline(lines, line)) {
        ++lineNo;
        if (line.find_first_not_of(" \t\r") == std::string::npos ||
            line[line.find_first_not_of(" \t")] == '#')
            continue;
        json j;
        try {
            j = json::parse(line);
        } catch (const json::parse_error& e) {
            return fail(std::string("not a JSON line: ") + e.what());
        }
        if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_integer() ||
            j["frame"].get<int>() < 0)
            return fail("each line needs \"frame\": a whole number of 0 or more");
        InputFrame& f = events[j["frame"].get<int>()];
        if (j.contains("key")) {
            if (!j["key"].is_string()) return fail("\"key\" must be a key name such as \"escape\"");
            f.keysDown.push_back(j["key"].get<std::string>());
        }
        if (j.contains("touches")) {
            if (!j["touches"].is_array()) return fail("\"touches\" must be an array");
            for (const json& t : j["touches"]) {
                static const std::map<std::string, TouchPhase> phases{
                    {"began", TouchPhase::Began},           {"moved", TouchPhase::Moved},
                    {"stationary", TouchPhase::Stationary}, {"ended", TouchPhase::Ended},
                    {"cancelled", TouchPhase::Canceled},    {"canceled", TouchPhase::Canceled}};
                if (!t.is_object() || !t.contains("x") || !t.contains("y") || !t["x"].is_number() ||
                    !t["y"].is_number())
                    return fail("a touch needs numbers \"x\" and \"y\"");
                TouchPoint p;
                p.fingerId = t.value("id", 0);
                std::string phase = t.value("phase", "began");
                auto it = phases.find(phase);
                if (it == phases.end()) return fail("unknown touch phase '" + phase + "'");
                p.phase = it->second;
                p.x = t["x"].get<float>();
                p.y = t["y"].get<float>();
                f.touches.push_back(p);
            }
        }
    }
    events_ = std::move(events);
    return true;
}

InputFrame InputScript::FrameInput(int frame, int width, int height) const {
    auto it = events_.find(frame);
    if (it == events_.end()) return {};
    InputFrame f = it->second;
    // Design pixels (top-left origin) to screen pixels (bottom-left origin), letterboxed like the UI.
    float scale = std::min(width / 1280.0f, height / 720.0f);
    float ox = (width - 1280 * scale) / 2, oy = (height - 720 * scale) / 2;
    for (TouchPoint& p : f.touches) {
        p.x = ox + p.x * scale;
        p.y = oy + (720 - p.y) * scale;
    }
    return f;
}

}  // namespace zd
