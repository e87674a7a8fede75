#pragma once
// A headless session played as a child would, through the real UI: taps and strokes on a running
// frame counter, the controls found in the --ui-tree maps the game writes (by what they call or by
// their path), and pictures and maps asked for at marked frames. A session can be run more than
// once as it grows: each run plays the whole script from the start, so a later step may use a map
// an earlier run wrote.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "platform/image.h"
#include "run_game.h"
#include "touch_script.h"

namespace zd::test {

using nlohmann::json;

class SalonSession {
  public:
    int frame = 30;

    explicit SalonSession(const std::string& name) : dir_(FreshDir(name)) {}

    void Tap(double x, double y, int settle = 20) {
        Touch(frame, "began", x, y);
        Touch(frame + 3, "ended", x, y);
        frame += 4 + settle;
    }
    void Tap(const json& entry, int settle = 20) {
        const auto [x, y] = Centre(entry);
        Tap(x, y, settle);
    }
    /// Taps the first entry of `map` that calls `method` (with `arg`, when given); a test failure
    /// when nothing there calls it.
    void TapCalling(const json& map, const std::string& method, std::optional<std::string> arg = std::nullopt,
                    int settle = 20) {
        const json w = Calling(map, method, arg);
        ASSERT_TRUE(w.is_object()) << "nothing to tap calls " << method << (arg ? "(" + *arg + ")" : "");
        Tap(w, settle);
    }
    /// One finger along `points`, a point a frame.
    void Stroke(const std::vector<std::pair<double, double>>& points, int settle = 10) {
        Touch(frame, "began", points.front().first, points.front().second);
        for (size_t k = 1; k < points.size(); ++k)
            Touch(frame + static_cast<int>(k), "moved", points[k].first, points[k].second);
        Touch(frame + static_cast<int>(points.size()), "ended", points.back().first, points.back().second);
        frame += static_cast<int>(points.size()) + 1 + settle;
    }
    /// A vertical stroke over the rectangle [x, y, w, h] at `across` (0..1) of its width.
    void StrokeDown(const json& rect, double across, int settle = 10) {
        std::vector<std::pair<double, double>> points;
        const double x = rect[0].get<double>() + rect[2].get<double>() * across;
        for (int k = 0; k <= 20; ++k)
            points.push_back({x, rect[1].get<double>() + rect[3].get<double>() * (0.15 + 0.7 * k / 20)});
        Stroke(points, settle);
    }
    /// One finger held still at (x, y) for `frames` frames.
    void Hold(double x, double y, int frames, int settle = 20) {
        Touch(frame, "began", x, y);
        Touch(frame + frames, "ended", x, y);
        frame += frames + 1 + settle;
    }
    void Key(const std::string& key, int settle = 20) {
        text_ += json{{"frame", frame}, {"key", key}}.dump() + "\n";
        frame += 1 + settle;
    }
    void Wait(int frames) { frame += frames; }
    /// A picture and a map of this frame, under `name` (taken before the next touch, a frame later).
    void Mark(const std::string& name) {
        marks_[name] = frame;
        frame += 1;
    }

    /// Plays the script so far (and a few frames more), writing every marked picture and map.
    void Run() {
        std::ofstream(dir_ + "/script.jsonl") << text_;
        std::vector<std::string> args =
            HeadlessArgs(frame + 5, dir_ + "/data", dir_ + "/log.txt", dir_ + "/script.jsonl");
        for (const auto& [name, at] : marks_) AddMark(args, at, dir_ + "/" + name);
        const GameRun run = RunGameBinary(args, dir_ + "/err.txt");
        ASSERT_EQ(run.exitCode, 0) << run.stderrText;
        log_ = ReadFile(dir_ + "/log.txt");
    }
    /// Plays the script on fresh data: a copy of `start`, or an empty folder when it is empty, so
    /// every run of a growing script starts from the same store.
    void RunFrom(const std::string& start) {
        std::filesystem::remove_all(dir_ + "/data");
        if (!start.empty())
            std::filesystem::copy(start, dir_ + "/data", std::filesystem::copy_options::recursive);
        Run();
    }
    const std::string& log() const { return log_; }
    const std::string& dir() const { return dir_; }
    json Map(const std::string& name) const { return ReadTree(dir_ + "/" + name + ".json"); }
    Image Picture(const std::string& name) const {
        Image img;
        std::string why;
        EXPECT_TRUE(ReadPng(dir_ + "/" + name + ".png", img, &why)) << why;
        return img;
    }

    /// From the main menu straight to the whole hand (the quick-play control), wherever it is.
    void QuickPlayToTheHand() {
        Mark("_menu");
        Run();
        const json play = Calling(Map("_menu"), "PlayButton");
        ASSERT_TRUE(play.is_object()) << "no quick-play control on the main menu";
        Tap(play, 40);
    }

    static std::pair<double, double> Centre(const json& entry) {
        const json& r = entry.contains("tapRect") ? entry["tapRect"] : entry["rect"];
        return {r[0].get<double>() + r[2].get<double>() / 2, r[1].get<double>() + r[3].get<double>() / 2};
    }
    /// The first entry a tap reaches that calls `method` (with `arg`, when given), or null.
    static json Calling(const json& map, const std::string& method,
                        std::optional<std::string> arg = std::nullopt) {
        for (const json& w : map["widgets"]) {
            if (!w.value("taps", false)) continue;
            for (const json& c : w["calls"]) {
                if (!c["method"].is_string() || c["method"] != method) continue;
                if (!arg) return w;
                const json& a = c["arg"];
                if ((a.is_string() && a.get<std::string>() == *arg) ||
                    (a.is_number_integer() && std::to_string(a.get<long>()) == *arg))
                    return w;
            }
        }
        return nullptr;
    }
    /// Mean difference of the pixels of two pictures over the rectangle [x, y, w, h].
    static double RegionDifference(const Image& a, const Image& b, int x, int y, int w, int h) {
        double d = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                const size_t i = (static_cast<size_t>(yy) * a.width + xx) * 4;
                for (int c = 0; c < 3; ++c) d += std::abs(a.rgba[i + c] - b.rgba[i + c]);
            }
        return d / (static_cast<double>(w) * h * 3);
    }
    /// Mean brightness over [x, y, w, h].
    static double Brightness(const Image& a, int x, int y, int w, int h) {
        double s = 0;
        for (int yy = y; yy < y + h; ++yy)
            for (int xx = x; xx < x + w; ++xx) {
                const size_t i = (static_cast<size_t>(yy) * a.width + xx) * 4;
                s += a.rgba[i] + a.rgba[i + 1] + a.rgba[i + 2];
            }
        return s / (static_cast<double>(w) * h * 3);
    }
    /// A nail's colours: a grid of points over its tap area's outline as it lies on screen.
    /// The middle of nail k as it lies on a hand's map: its tap area (wider than the nail, so a
    /// finger finds it) shrunk about its centre to lie on the nail itself.
    static json NailOutline(const json& map, int k) {
        const std::string suffix = "/Nails/Tap" + std::to_string(k);
        for (const auto& w : map["widgets"]) {
            const std::string p = w["path"];
            if (p.size() < suffix.size() || p.compare(p.size() - suffix.size(), suffix.size(), suffix) != 0 ||
                !w.contains("tapOutline"))
                continue;
            const json& q = w["tapOutline"];
            double cx = 0, cy = 0;
            for (const auto& pt : q)
                cx += pt[0].get<double>() / q.size(), cy += pt[1].get<double>() / q.size();
            json out = json::array();
            for (const auto& pt : q)
                out.push_back({cx + (pt[0].get<double>() - cx) * 0.6, cy + (pt[1].get<double>() - cy) * 0.6});
            return out;
        }
        return nullptr;
    }
    static std::vector<int> NailColours(const Image& img, const json& outline) {
        std::vector<int> out;
        auto c = [&](int k, int axis) { return outline[k][axis].get<double>(); };
        // A dense grid: a stroke a few pixels wide on a small nail still counts.
        for (int i = 0; i <= 16; ++i)
            for (int j = 0; j <= 16; ++j) {
                const double u = 0.1 + 0.05 * i, v = 0.1 + 0.05 * j;
                const double x =
                    (1 - u) * ((1 - v) * c(0, 0) + v * c(1, 0)) + u * ((1 - v) * c(3, 0) + v * c(2, 0));
                const double y =
                    (1 - u) * ((1 - v) * c(0, 1) + v * c(1, 1)) + u * ((1 - v) * c(3, 1) + v * c(2, 1));
                const size_t i = (static_cast<size_t>(y) * img.width + static_cast<size_t>(x)) * 4;
                for (int k = 0; k < 3; ++k) out.push_back(img.rgba[i + k]);
            }
        return out;
    }
    static double MeanDifference(const std::vector<int>& a, const std::vector<int>& b) {
        double d = 0;
        for (size_t k = 0; k < a.size(); ++k) d += std::abs(a[k] - b[k]);
        return d / static_cast<double>(a.size());
    }

  private:
    void Touch(int f, const char* phase, double x, double y) {
        json t = {{"id", 0}, {"phase", phase}, {"x", x}, {"y", y}};
        text_ += json{{"frame", f}, {"touches", {t}}}.dump() + "\n";
    }
    std::string dir_;
    std::string text_;
    std::string log_;
    std::map<std::string, int> marks_;
};

}  // namespace zd::test
