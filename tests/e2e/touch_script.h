#pragma once
// Builds headless input scripts as a child plays: taps, and drags that rub a tool back and forth,
// in design pixels (origin top-left) on a running frame counter; plus readers for the --ui-tree
// maps the runs write.
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace zd::test {

class TouchScript {
  public:
    int frame = 30;

    void Tap(double x, double y) {
        Touch(frame, "began", x, y);
        Touch(frame + 3, "ended", x, y);
        frame += 4;
    }
    /// A tap pressed at frame `at` and let go `hold` frames later, off the running counter.
    void TapAt(int at, double x, double y, int hold = 2) {
        Touch(at, "began", x, y);
        Touch(at + hold, "ended", x, y);
    }
    void Wait(int frames) { frame += frames; }
    /// Presses at (x, y) and lets go `frames` frames later.
    void Press(double x, double y, int frames) {
        Touch(frame, "began", x, y);
        Touch(frame + frames, "ended", x, y);
        frame += frames + 1;
    }
    /// Presses at (x0, y0), drags to (x1, y1) over ten frames, rubs there for `hold` frames, lets go.
    void Rub(double x0, double y0, double x1, double y1, int hold) {
        Touch(frame, "began", x0, y0);
        for (int i = 1; i <= 10; ++i)
            Touch(frame + i, "moved", x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
        int t = frame + 11;
        for (int k = 0; k < hold / 2; ++k, t += 2)
            Touch(t, "moved", x1 + (k % 2 ? 24 : -24), y1 + (k % 4 < 2 ? 10 : -10));
        Touch(t, "ended", x1, y1);
        frame = t + 1;
    }
    /// Presses at (x0, y0), slides to (x1, y1) over ten frames after `before` frames, stays there
    /// `after` frames, lets go.
    void Slide(double x0, double y0, double x1, double y1, int before, int after) {
        Touch(frame, "began", x0, y0);
        int t = frame + before;
        for (int i = 1; i <= 10; ++i, ++t)
            Touch(t, "moved", x0 + (x1 - x0) * i / 10, y0 + (y1 - y0) * i / 10);
        t += after;
        Touch(t, "ended", x1, y1);
        frame = t + 1;
    }
    void Key(const std::string& key) {
        text_ += nlohmann::json{{"frame", frame++}, {"key", key}}.dump() + "\n";
    }
    void Save(const std::string& path) const { std::ofstream(path) << text_; }

  private:
    void Touch(int f, const char* phase, double x, double y) {
        nlohmann::json t = {{"id", 0}, {"phase", phase}, {"x", x}, {"y", y}};
        text_ += nlohmann::json{{"frame", f}, {"touches", {t}}}.dump() + "\n";
    }
    std::string text_;
};

inline nlohmann::json ReadTree(const std::string& path) {
    std::ifstream in(path);
    return nlohmann::json::parse(in, nullptr, false);
}

/// The middle of a map entry's rectangle, or nothing when there is no entry.
inline std::optional<std::pair<double, double>> RectCentre(const nlohmann::json& w) {
    if (!w.is_object()) return std::nullopt;
    const auto& r = w["rect"];
    return std::make_pair(r[0].get<double>() + r[2].get<double>() / 2,
                          r[1].get<double>() + r[3].get<double>() / 2);
}

/// The panels open on a map, bottom first.
inline std::vector<std::string> ScreenStack(const nlohmann::json& tree) {
    return tree["stack"].get<std::vector<std::string>>();
}

/// The first widget of a map whose object path ends with `suffix`, or null JSON.
inline nlohmann::json Widget(const nlohmann::json& tree, const std::string& suffix) {
    for (const auto& w : tree["widgets"]) {
        const std::string p = w["path"];
        if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), suffix.size(), suffix) == 0)
            return w;
    }
    return nullptr;
}

/// The centre of the first widget a tap reaches that calls `method` (with `arg`, when given).
inline std::optional<std::pair<double, double>> FindCall(
    const nlohmann::json& tree, const std::string& method,
    const std::optional<std::string>& arg = std::nullopt) {
    if (!tree.is_object()) return std::nullopt;
    for (const auto& w : tree["widgets"]) {
        if (!w["taps"].get<bool>()) continue;
        for (const auto& c : w["calls"]) {
            if (c["method"] != method) continue;
            if (arg && !(c["arg"].is_string() && c["arg"] == *arg)) continue;
            return RectCentre(w);
        }
    }
    return std::nullopt;
}

/// Taps the first control of `tree` that calls `method` (with `arg`, when given) and waits `wait`
/// frames; false when no control calls it.
inline bool TapCall(TouchScript& script, const nlohmann::json& tree, const std::string& method,
                    const std::optional<std::string>& arg, int wait) {
    auto p = FindCall(tree, method, arg);
    if (!p) return false;
    script.Tap(p->first, p->second);
    script.Wait(wait);
    return true;
}

/// Whether two entries' rectangles overlap, or come within `margin` of each other.
inline bool Overlap(const nlohmann::json& a, const nlohmann::json& b, double margin = 0) {
    const auto &r = a["rect"], &q = b["rect"];
    return r[0].get<double>() - margin < q[0].get<double>() + q[2].get<double>() &&
           q[0].get<double>() - margin < r[0].get<double>() + r[2].get<double>() &&
           r[1].get<double>() - margin < q[1].get<double>() + q[3].get<double>() &&
           q[1].get<double>() - margin < r[1].get<double>() + r[3].get<double>();
}

inline bool Contains(const nlohmann::json& w, double x, double y) {
    const auto& r = w["rect"];
    return x >= r[0].get<double>() && y >= r[1].get<double>() &&
           x <= r[0].get<double>() + r[2].get<double>() && y <= r[1].get<double>() + r[3].get<double>();
}

}  // namespace zd::test
