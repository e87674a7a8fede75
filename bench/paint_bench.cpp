// Speed of the finger painter's pixel kernels on the 222 x 436 nail canvas, each beside the plain
// version of bench/paint_reference.h and beside memcpy of the bytes it moves. Before timing, the
// program checks that the fast and the plain kernels give the same bytes (and exits with 1 if
// not); after timing it prints the ratios.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "game/paint/disc_rows.h"
#include "game/paint/region_search.h"
#include "game/paint/round_brush.h"
#include "paint_reference.h"

namespace {

using namespace zd;
using namespace zd::paint;

constexpr int kW = 222;
constexpr int kH = 436;
// Four bytes per pixel: 222 * 436 * 4 = 387168 bytes. Canvas, texture and whole-canvas memcpy runs
// share this size, so their times compare directly.
constexpr size_t kBytes = size_t(kW) * kH * 4;
constexpr double kFrameUs = 16700.0;
// 64 is the largest radius that kCentres leaves room for: the centre (157, 371) reaches column 221
// and row 435, the last ones of the canvas. A larger radius would clip some timed discs, and they
// would no longer match DiscBytes.
const int kRadii[] = {10, 24, 30, 64};

std::vector<uint8_t> Filled(Color32 c, int w = kW, int h = kH) {
    std::vector<uint8_t> px(size_t(w) * h * 4);
    // Copies the colour's bytes in memory order, so Color32 must be four bytes in the canvas's own
    // channel order.
    for (size_t i = 0; i < px.size(); i += 4) std::memcpy(&px[i], &c, 4);
    return px;
}

// White with a two-pixel black line across at y = 300 and a black ring around (111, 150): the
// outline of a nail design. The seed (5, 5) lies in the region below the line, outside the ring,
// about half the canvas.
std::vector<uint8_t> DividedCanvas() {
    std::vector<uint8_t> px = Filled({255, 255, 255, 255});
    const Color32 black{0, 0, 0, 255};
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            // Squared distance from the ring's centre, compared with squared radii to avoid a
            // root. Straight up from the centre, offsets 78 and 79 give 6084 and 6241, between
            // 6006.25 and 6400, so the ring is two pixels thick there; 77 and 80 fall outside.
            const double d2 = double(x - 111) * (x - 111) + double(y - 150) * (y - 150);
            const bool ring = d2 >= 77.5 * 77.5 && d2 < 80.0 * 80.0;
            // The part above y = 301 is split again by a one-pixel upright at x = 150, so the
            // canvas holds several closed regions, not two.
            const bool line = y == 300 || y == 301 || (y > 301 && x == 150);
            if (ring || line) std::memcpy(&px[(size_t(y) * kW + x) * 4], &black, 4);
        }
    }
    return px;
}

// Stamp centres with the whole disc inside the canvas for every radius timed.
const int kCentres[][2] = {{70, 70},  {150, 90}, {100, 200}, {80, 360},  {140, 300}, {111, 218},
                           {90, 150}, {130, 64}, {64, 250},  {157, 371}, {120, 120}, {75, 330}};
constexpr int kCentreCount = sizeof(kCentres) / sizeof(kCentres[0]);

BrushSettings Brush(int r) {
    BrushSettings b;
    b.brushSize = r;
    return b;
}

// Bytes covered by one unclipped disc, which sizes the memcpy run of the same radius. Rows include
// both x0 and x1, hence the + 1. The centre (111, 218) keeps discs of every timed radius off the
// edges.
size_t DiscBytes(int r) {
    size_t pixels = 0;
    ForEachDiscRow(111, 218, r, kW, kH, [&](DiscRow row) { pixels += size_t(row.x1 - row.x0 + 1); });
    return pixels * 4;
}

// ---- checks: the fast kernels against the plain ones ----

bool g_checksPassed = true;

void Report(const std::string& what, bool same) {
    std::printf("check %-58s %s\n", what.c_str(), same ? "same bytes" : "DIFFERENT BYTES");
    // One failure holds for the rest of the run, while later checks still execute and print their
    // own line.
    g_checksPassed = g_checksPassed && same;
}

// Stamps the same sequence with both kernels for each radius and variant, then compares the whole
// canvases, so a stray write outside the disc counts as a difference too.
void CheckStamps() {
    std::vector<uint8_t> lock(kBytes, 0);
    // Sets just the first byte of each pixel, with every seventh pixel 0. As 222 is not a multiple
    // of 7, the zeros shift from row to row: columns 0, 7, 14 in row 0, then 2, 9, 16 in row 1.
    for (size_t i = 0; i < kBytes; i += 4) lock[i] = (i / 4) % 7 == 0 ? 0 : 1;
    struct Variant {
        const char* name;
        Color32 paint;
        bool additive, locked;
        int offset;  // shifts centres off the canvas edge
    } variants[] = {{"default blend", {255, 0, 0, 255}, true, false, 0},
                    {"alpha 200", {20, 140, 230, 200}, true, false, 0},
                    {"area lock", {40, 200, 90, 255}, true, true, 0},
                    {"copy", {1, 2, 3, 255}, false, true, 0},
                    {"clipped at the edges", {255, 0, 0, 255}, true, false, 100}};
    for (int r : kRadii) {
        for (const auto& v : variants) {
            std::vector<uint8_t> fast = Filled({250, 240, 230, 255}), plain = fast;
            BrushSettings b = Brush(r);
            b.paintColor = v.paint;
            b.useAdditiveColors = v.additive;
            b.useLockArea = v.locked;
            b.lockMaskPixels = lock;
            // Three rounds over the twelve centres. Both 2 and 3 divide 12, so a centre gets the
            // same shift in each round, and rounds two and three stamp over pixels already
            // painted.
            for (int i = 0; i < 3 * kCentreCount; ++i) {
                // With offset 100 the first centre (70, 70) becomes (-30, -130), wholly outside
                // for the smaller radii, and the second (150, 90) becomes (250, 290), which a
                // radius of 30 brings back to column 220. Offset 0 leaves the centres alone.
                const int x = kCentres[i % kCentreCount][0] + (i % 2 ? v.offset : -v.offset);
                const int y = kCentres[i % kCentreCount][1] + (i % 3 ? v.offset * 2 : -v.offset * 2);
                DrawCircle(Canvas{fast, kW, kH}, b, x, y);
                reference::DrawCircle(plain, kW, kH, b, x, y);
            }
            Report("round stamp r=" + std::to_string(r) + ", " + v.name, fast == plain);
        }
    }
}

// Runs one search through both kernels from equal copies and compares the picture and the lock,
// since a search may write either. The mask is shared input.
bool SameSearch(RegionSearch search, const std::vector<uint8_t>& picture, const std::vector<uint8_t>& mask,
                const RegionSettings& s, int x, int y, int w = kW, int h = kH) {
    std::vector<uint8_t> fast = picture, plain = picture;
    // Locks start at 1 rather than 0, so a byte that one kernel sets to 0 and the other leaves
    // alone shows up.
    std::vector<uint8_t> fastLock(picture.size(), 1), plainLock(picture.size(), 1);
    SearchRegion(search, Canvas{fast, w, h}, mask, fastLock, s, x, y);
    reference::SearchRegion(search, plain, mask, plainLock, w, h, s, x, y);
    return fast == plain && fastLock == plainLock;
}

void CheckSearches() {
    const RegionSettings red;
    const auto white = Filled({255, 255, 255, 255});
    const auto divided = DividedCanvas();
    Report("flood fill of the whole canvas", SameSearch(RegionSearch::FloodFill, white, white, red, 5, 5));
    Report("threshold fill of the whole canvas",
           SameSearch(RegionSearch::FloodFillWithTreshold, white, white, red, 5, 5));
    Report("area lock on the divided canvas",
           SameSearch(RegionSearch::LockAreaFill, divided, divided, red, 5, 5));
    // Every member on patchy canvases: several seeds, thresholds and paint colours, the paint
    // colour also present on the canvas so the alternatives of the lock searches come into play.
    const RegionSearch all[] = {RegionSearch::LockAreaFill,
                                RegionSearch::LockAreaFillMaskOnly,
                                RegionSearch::LockAreaFillWithThresholdMaskOnly,
                                RegionSearch::LockMaskFillWithThreshold,
                                RegionSearch::FloodFill,
                                RegionSearch::FloodFillWithTreshold,
                                RegionSearch::FloodFillMaskOnly,
                                RegionSearch::FloodFillMaskOnlyWithThreshold};
    const uint8_t thresholds[] = {0, 64, 128, 129};
    // Must match the length of all[]. The report prints this index, not the member's name, so
    // reordering the array changes what a printed number refers to.
    for (int m = 0; m < 8; ++m) {
        bool same = true;
        for (uint32_t seed = 1; seed <= 6; ++seed) {
            RegionSettings s;
            s.paintColor = seed % 2 ? Color32{255, 0, 0, 255} : Color32{127, 127, 127, 255};
            // Seeds 1 to 6 pick thresholds 64, 128, 129, 0, 64, 128. The paint alternates between
            // red and grey, and canDrawOnBlack is off for seeds 3 and 6, so the settings vary in
            // different rhythms.
            s.paintThreshold = thresholds[seed % 4];
            s.canDrawOnBlack = seed % 3 != 0;
            const auto picture = reference::PatchCanvas(kW, kH, seed * 31 + m, s.paintColor);
            // The mask's seed differs from the picture's (57 against 31 for seed 1, member 0), so
            // a kernel that reads one where it should read the other can be told apart.
            const auto mask = reference::PatchCanvas(kW, kH, seed * 57 + m, s.paintColor);
            for (int k = 0; k < 5; ++k) {
                // Start points stay on the canvas through the remainders: seed 1 begins at (17,
                // 41), and seed 6 with k = 4 gives (314 % 222, 634 % 436) = (92, 198). After a
                // first mismatch the && skips the member's remaining searches.
                same = same && SameSearch(all[m], picture, mask, s, (k * 53 + int(seed) * 17) % kW,
                                          (k * 97 + int(seed) * 41) % kH);
            }
        }
        Report("region search " + std::to_string(m) + " on patchy canvases", same);
    }
}

// ---- the frame: ten fingers, each a stamp plus the joining line, then the upload ----

struct Finger {
    Vector2 from, to;
};

// Ten strokes of 40 pixels, each turned 0.6 radians further than the last. Some reach the edge:
// finger 9 runs from (182, 355) to about (207, 324), where a radius of 24 passes column 221. With
// back set the ends swap, so alternate frames retrace the strokes.
std::vector<Finger> Fingers(bool back) {
    std::vector<Finger> out;
    for (int f = 0; f < 10; ++f) {
        const Vector2 start{20.0f + 18.0f * f, 40.0f + 35.0f * f};
        const double a = 0.6 * f;
        const Vector2 end{start.x + float(40 * std::cos(a)), start.y + float(40 * std::sin(a))};
        out.push_back(back ? Finger{end, start} : Finger{start, end});
    }
    return out;
}

template <class Stamp, class Line>
void Frame(std::vector<uint8_t>& canvas, std::vector<uint8_t>& texture, bool back, Stamp&& stamp,
           Line&& line) {
    // The strokes are built inside the timed frame, a cost both versions share.
    for (const Finger& f : Fingers(back)) {
        // The stamp goes at the stroke's end, cut to whole pixels, before the line that joins it
        // to the previous position; the line gets the unrounded points.
        stamp(int(f.to.x), int(f.to.y));
        line(f.from, f.to);
    }
    // One upload after all fingers, not one per finger. Both buffers must hold kBytes.
    std::memcpy(texture.data(), canvas.data(), kBytes);
}

// Must use the same radius as ReferenceFrame, or CheckFrame fails and the ratio compares different
// work.
void OurFrame(std::vector<uint8_t>& canvas, std::vector<uint8_t>& texture, bool back) {
    const BrushSettings b = Brush(24);
    Frame(
        canvas, texture, back,
        [&](int x, int y) {
            DrawCircle(Canvas{canvas, kW, kH}, b, x, y);
        },
        [&](Vector2 a, Vector2 c) {
            DrawLine(Canvas{canvas, kW, kH}, b, a, c);
        });
}

void ReferenceFrame(std::vector<uint8_t>& canvas, std::vector<uint8_t>& texture, bool back) {
    const BrushSettings b = Brush(24);
    Frame(
        canvas, texture, back, [&](int x, int y) { reference::DrawCircle(canvas, kW, kH, b, x, y); },
        [&](Vector2 a, Vector2 c) { reference::DrawLine(canvas, kW, kH, b, a, c); });
}

void CheckFrame() {
    std::vector<uint8_t> fast = Filled({255, 255, 255, 255}), plain = fast, tf(kBytes), tp(kBytes);
    // Canvases carry over between the six frames, so later strokes blend over earlier ones in both
    // directions.
    for (int i = 0; i < 6; ++i) {
        OurFrame(fast, tf, i % 2);
        ReferenceFrame(plain, tp, i % 2);
    }
    Report("ten-finger frame", fast == plain && tf == tp);
}

// ---- timed runs ----

void Register(const std::string& name, std::function<void(benchmark::State&)> fn) {
    // Microseconds matter here: SummaryReporter stores the adjusted time as it comes and prints it
    // as us. Names must end in /reference, /ours or /memcpy for it to group them.
    benchmark::RegisterBenchmark(name.c_str(), fn)->Unit(benchmark::kMicrosecond);
}

void RegisterStamps() {
    for (int r : kRadii) {
        const std::string base = "stamp/r:" + std::to_string(r);
        // r is captured by value because the body runs from RunSpecifiedBenchmarks, long after
        // this loop has ended.
        Register(base + "/reference", [r](benchmark::State& state) {
            std::vector<uint8_t> canvas = Filled({255, 255, 255, 255});
            const BrushSettings b = Brush(r);
            int i = 0;
            for (auto _ : state) {
                const auto& c = kCentres[i++ % kCentreCount];
                reference::DrawCircle(canvas, kW, kH, b, c[0], c[1]);
                // Makes the compiler treat the canvas as read here, so it cannot drop the stamp's
                // writes.
                benchmark::ClobberMemory();
            }
        });
        Register(base + "/ours", [r](benchmark::State& state) {
            std::vector<uint8_t> canvas = Filled({255, 255, 255, 255});
            const BrushSettings b = Brush(r);
            int i = 0;
            for (auto _ : state) {
                const auto& c = kCentres[i++ % kCentreCount];
                DrawCircle(Canvas{canvas, kW, kH}, b, c[0], c[1]);
                benchmark::ClobberMemory();
            }
        });
        Register(base + "/memcpy", [r](benchmark::State& state) {
            std::vector<uint8_t> from = Filled({255, 255, 255, 255}), to(kBytes);
            const size_t n = DiscBytes(r);
            int i = 0;
            for (auto _ : state) {
                // Copies one contiguous block starting at the disc's top row, not the disc's
                // separate rows. It stays in bounds: for centre row 371 and radius 64 it starts at
                // byte 272616, and even a full 129 x 129 square would end at 339180 of 387168.
                const size_t at = size_t(kCentres[i++ % kCentreCount][1] - r) * kW * 4;
                std::memcpy(to.data() + at, from.data() + at, n);
                benchmark::ClobberMemory();
            }
            state.counters["bytes"] = double(n);
        });
    }
}

// Fills alternate the paint colour, so every iteration fills the whole canvas again without a
// reset outside the timed code.
void RegisterSearch(const std::string& base, RegionSearch search, std::vector<uint8_t> (*picture)(),
                    bool alternate) {
    Register(base + "/reference", [=](benchmark::State& state) {
        // The picture is built when the benchmark body runs, so each run starts from a fresh
        // canvas.
        std::vector<uint8_t> canvas = picture(), lock;
        RegionSettings s;
        const Color32 colours[] = {{255, 0, 0, 255}, {255, 255, 255, 255}};
        int i = 0;
        for (auto _ : state) {
            // Red has to come first, as the canvas starts white: red, white, red and so on.
            // Without alternation the colour stays red.
            s.paintColor = colours[alternate ? i++ % 2 : 0];
            reference::SearchRegion(search, canvas, canvas, lock, kW, kH, s, 5, 5);
            benchmark::ClobberMemory();
        }
    });
    Register(base + "/ours", [=](benchmark::State& state) {
        std::vector<uint8_t> canvas = picture(), lock;
        RegionSettings s;
        const Color32 colours[] = {{255, 0, 0, 255}, {255, 255, 255, 255}};
        int i = 0;
        for (auto _ : state) {
            s.paintColor = colours[alternate ? i++ % 2 : 0];
            SearchRegion(search, Canvas{canvas, kW, kH}, canvas, lock, s, 5, 5);
            benchmark::ClobberMemory();
        }
    });
    // Copies the whole canvas whatever the search covers, so for the divided canvas the ratio sets
    // about half a canvas of filling against a full copy.
    Register(base + "/memcpy", [](benchmark::State& state) {
        std::vector<uint8_t> from = Filled({255, 255, 255, 255}), to(kBytes);
        for (auto _ : state) {
            std::memcpy(to.data(), from.data(), kBytes);
            benchmark::ClobberMemory();
        }
    });
}

// Filled has parameters, and default arguments are not part of a function pointer's type, so
// RegisterSearch needs this version without any.
std::vector<uint8_t> WhiteCanvas() {
    return Filled({255, 255, 255, 255});
}

void RegisterFrame() {
    Register("frame/ten fingers/reference", [](benchmark::State& state) {
        std::vector<uint8_t> canvas = WhiteCanvas(), texture(kBytes);
        bool back = false;
        for (auto _ : state) {
            ReferenceFrame(canvas, texture, back);
            // Each finger starts the next frame where it ended this one, as a moving finger would.
            back = !back;
            benchmark::ClobberMemory();
        }
    });
    Register("frame/ten fingers/ours", [](benchmark::State& state) {
        std::vector<uint8_t> canvas = WhiteCanvas(), texture(kBytes);
        bool back = false;
        for (auto _ : state) {
            OurFrame(canvas, texture, back);
            back = !back;
            benchmark::ClobberMemory();
        }
    });
    // Both timed frames contain this same copy, so their ratio to it should not fall much below 1.
    Register("frame/ten fingers/memcpy", [](benchmark::State& state) {
        std::vector<uint8_t> from = WhiteCanvas(), to(kBytes);
        for (auto _ : state) {
            std::memcpy(to.data(), from.data(), kBytes);
            benchmark::ClobberMemory();
        }
    });
}

// Keeps each benchmark's time per iteration (microseconds) for the summary: the median when the
// run has repetitions (--benchmark_repetitions=N steadies the figures on a busy machine), else the
// single run.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.error_occurred) continue;
            // The registered name without the repetition suffix, so it still ends in /ours and the
            // like.
            const std::string name = r.run_name.function_name;
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name == "median") {
                us_[name] = r.GetAdjustedRealTime();
                medians_[name] = true;
            } else if (r.run_type == Run::RT_Iteration && !medians_[name]) {
                us_[name] = r.GetAdjustedRealTime();
            }
        }
    }

    void PrintSummary() const {
        std::printf("\n%-34s %12s %10s %10s %14s %12s\n", "operation", "reference us", "ours us", "memcpy us",
                    "ref / ours", "ours/memcpy");
        std::vector<std::string> bases;
        for (const auto& [name, us] : us_) {
            const auto cut = name.rfind('/');
            // "stamp/r:24/ours" is cut at its last slash to give "stamp/r:24". Every registered
            // name needs a slash, since compare throws when cut is npos. Rows come out in the
            // map's name order, not in order of registration.
            if (name.compare(cut, std::string::npos, "/ours") == 0) bases.push_back(name.substr(0, cut));
        }
        for (const auto& base : bases) {
            // ref / ours above 1 means the fast kernel wins. If a filter left out a partner, its
            // NAN carries into the ratios and prints as nan.
            const double ref = Get(base + "/reference"), ours = Get(base + "/ours"),
                         copy = Get(base + "/memcpy");
            std::printf("%-34s %12.2f %10.2f %10.2f %13.1fx %11.1fx", base.c_str(), ref, ours, copy,
                        ref / ours, ours / copy);
            // Tests for the prefix. At 334 us, for example, a frame would print as 2.00 %.
            if (base.rfind("frame/", 0) == 0)
                std::printf("   %.2f %% of a 16.7 ms frame", 100.0 * ours / kFrameUs);
            std::printf("\n");
        }
    }

  private:
    double Get(const std::string& name) const {
        const auto it = us_.find(name);
        return it == us_.end() ? NAN : it->second;
    }
    std::map<std::string, double> us_;
    std::map<std::string, bool> medians_;
};

}  // namespace

// Order matters: flags are parsed first, the checks pass before anything is registered, and the
// summary is printed after the run has filled the reporter.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    CheckStamps();
    CheckSearches();
    CheckFrame();
    // Tested after all three checks, so the output lists every mismatch before the program gives
    // up.
    if (!g_checksPassed) {
        std::printf("the fast kernels do not give the plain kernels' bytes; not timing them\n");
        return 1;
    }
    RegisterStamps();
    RegisterSearch("flood fill/whole canvas", RegionSearch::FloodFill, WhiteCanvas, true);
    RegisterSearch("threshold fill/whole canvas", RegionSearch::FloodFillWithTreshold, WhiteCanvas, true);
    // The lock searches pass false and so keep one paint colour, unlike the two fills above.
    RegisterSearch("area lock/divided canvas", RegionSearch::LockAreaFill, DividedCanvas, false);
    RegisterSearch("area lock/whole canvas", RegionSearch::LockAreaFill, WhiteCanvas, false);
    RegisterFrame();
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
