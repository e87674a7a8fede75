#include "game/paint/region_search.h"

#include <array>
#include <cstring>
#include <string>

#include "platform/log.h"

namespace zd::paint {
namespace {

enum class Source { Pixels, Mask };
// Which seed colours a member refuses when `canDrawOnBlack` is false.
enum class Refusal { OpaqueBlack, AlphaZero, AlphaNotZero };
// Channel-by-channel match tests against the seed colour H and the paint colour P.
enum class Match { Equal, EqualOrPaint, NearSeed, NearSeedOrPaint };

struct Rule {
    Source source;
    Refusal refusal;
    bool refusePaintColor;  // also refuse when H equals the paint colour in all four channels
    Match match;
    bool paints;     // action: DrawPoint(q)
    bool marksLock;  // action: lockMaskPixels[q] = 1; the same members keep the visited mask
};

// Indexed by RegionSearch.
constexpr std::array<Rule, 8> kRules = {{
    {Source::Pixels, Refusal::OpaqueBlack, false, Match::EqualOrPaint, false, true},  // LockAreaFill
    {Source::Mask, Refusal::OpaqueBlack, false, Match::EqualOrPaint, false, true},    // ...MaskOnly
    {Source::Mask, Refusal::OpaqueBlack, false, Match::NearSeed, false, true},  // ...WithThresholdMaskOnly
    {Source::Pixels, Refusal::OpaqueBlack, false, Match::NearSeedOrPaint, false,
     true},  // LockMaskFillWithThreshold
    // FloodFill needs no visited mask: a painted pixel no longer equals H, since H = P is refused.
    {Source::Pixels, Refusal::OpaqueBlack, true, Match::Equal, true, false},    // FloodFill
    {Source::Pixels, Refusal::OpaqueBlack, true, Match::NearSeed, true, true},  // FloodFillWithTreshold
    {Source::Mask, Refusal::AlphaZero, false, Match::Equal, true, true},        // FloodFillMaskOnly
    {Source::Mask, Refusal::AlphaNotZero, true, Match::NearSeed, true, true},   // ...MaskOnlyWithThreshold
}};

bool Refused(const Rule& rule, Color32 h, const RegionSettings& s) {
    if (rule.refusePaintColor && h == s.paintColor) return true;
    if (s.canDrawOnBlack) return false;
    switch (rule.refusal) {
        case Refusal::OpaqueBlack:
            return h.a != 0 && h.r == 0 && h.g == 0 && h.b == 0;
        case Refusal::AlphaZero:
            return h.a == 0;
        case Refusal::AlphaNotZero:
            return h.a != 0;
    }
    return false;
}

// Every match test is a per-channel predicate of one byte, so it becomes four 256-entry tables
// and a pixel matches when all four of its channels are accepted.
struct MatchTable {
    std::array<std::array<uint8_t, 256>, 4> accept{};

    MatchTable(Match match, Color32 h, const RegionSettings& s) {
        const uint8_t hc[4] = {h.r, h.g, h.b, h.a};
        const uint8_t pc[4] = {s.paintColor.r, s.paintColor.g, s.paintColor.b, s.paintColor.a};
        for (int k = 0; k < 4; ++k) {
            for (int c = 0; c < 256; ++c) {
                const auto v = static_cast<uint8_t>(c);
                bool ok = false;
                switch (match) {
                    case Match::Equal:
                        ok = v == hc[k];
                        break;
                    case Match::EqualOrPaint:
                        ok = v == hc[k] || v == pc[k];
                        break;
                    case Match::NearSeed:
                        ok = CompareThreshold(v, hc[k], s.paintThreshold);
                        break;
                    case Match::NearSeedOrPaint:
                        ok = CompareThreshold(v, hc[k], s.paintThreshold) ||
                             CompareThreshold(v, pc[k], s.paintThreshold);
                        break;
                }
                accept[k][c] = ok ? 1 : 0;
            }
        }
    }
    bool operator()(const uint8_t* c) const {
        return (accept[0][c[0]] & accept[1][c[1]] & accept[2][c[2]] & accept[3][c[3]]) != 0;
    }
};

struct Span {
    int x1, x2, y, dy;
};

// The region search proper. `Open(x, y)` is "not acted on yet and matching": the lock byte
// serves as the visited flag for the members that keep one, painting does for FloodFill.
class SpanFill {
  public:
    SpanFill(const Rule& rule, const MatchTable& match, Canvas canvas, const uint8_t* source, uint8_t* lock,
             Color32 paint)
        : rule_(rule), match_(match), canvas_(canvas), source_(source), lock_(lock), paint_(paint) {}

    bool Open(int x, int y) const {
        if (x < 0 || y < 0 || x >= canvas_.width || y >= canvas_.height) return false;
        const size_t q = canvas_.IndexOf(x, y);
        if (rule_.marksLock && lock_[q] != 0) return false;
        return match_(source_ + q);
    }

    // A region of one pixel is left alone: the breadth-first search acts on the seed only once a
    // neighbour of it matched, and then on the whole region including the seed.
    bool SeedHasMatchingNeighbour(int x, int y) const {
        return Open(x, y - 1) || Open(x + 1, y) || Open(x - 1, y) || Open(x, y + 1);
    }

    // Span filling with a stack of (x1, x2, y, dy) runs: fills the 4-connected region of open
    // pixels around (x, y), each pixel once.
    void Fill(int x, int y) {
        std::vector<Span> stack;
        stack.reserve(256);
        stack.push_back({x, x, y, 1});
        stack.push_back({x, x, y - 1, -1});
        while (!stack.empty()) {
            Span s = stack.back();
            stack.pop_back();
            if (s.y < 0 || s.y >= canvas_.height) continue;
            int x1 = s.x1;
            int left = x1;
            if (Open(left, s.y)) {
                while (Open(left - 1, s.y)) --left;
                Act(left, x1 - 1, s.y);
                if (left < x1) stack.push_back({left, x1 - 1, s.y - s.dy, -s.dy});
            }
            while (x1 <= s.x2) {
                int end = x1;
                while (Open(end, s.y)) ++end;
                Act(x1, end - 1, s.y);
                x1 = end;
                if (x1 > left) stack.push_back({left, x1 - 1, s.y + s.dy, s.dy});
                if (x1 - 1 > s.x2) stack.push_back({s.x2 + 1, x1 - 1, s.y - s.dy, -s.dy});
                ++x1;
                while (x1 < s.x2 && !Open(x1, s.y)) ++x1;
                left = x1;
            }
        }
    }

  private:
    void Act(int from, int to, int y) {
        for (int x = from; x <= to; ++x) {
            const size_t q = canvas_.IndexOf(x, y);
            if (rule_.paints) std::memcpy(canvas_.pixels.data() + q, &paint_, 4);
            if (rule_.marksLock) lock_[q] = 1;
        }
    }

    const Rule& rule_;
    const MatchTable& match_;
    Canvas canvas_;
    const uint8_t* source_;
    uint8_t* lock_;
    Color32 paint_;
};

}  // namespace

RegionSearch LockSearchFor(bool useThreshold, bool useMaskLayerOnly) {
    if (useThreshold) {
        return useMaskLayerOnly ? RegionSearch::LockAreaFillWithThresholdMaskOnly
                                : RegionSearch::LockMaskFillWithThreshold;
    }
    return useMaskLayerOnly ? RegionSearch::LockAreaFillMaskOnly : RegionSearch::LockAreaFill;
}

RegionSearch FillSearchFor(bool useThreshold, bool useMaskLayerOnly) {
    if (useThreshold) {
        return useMaskLayerOnly ? RegionSearch::FloodFillMaskOnlyWithThreshold
                                : RegionSearch::FloodFillWithTreshold;
    }
    return useMaskLayerOnly ? RegionSearch::FloodFillMaskOnly : RegionSearch::FloodFill;
}

bool CompareThreshold(uint8_t a, uint8_t b, uint8_t paintThreshold) {
    return (a > b ? a - b : b - a) <= paintThreshold;
}

bool SearchRegion(RegionSearch search, Canvas canvas, std::span<const uint8_t> maskPixels,
                  std::vector<uint8_t>& lockMaskPixels, const RegionSettings& settings, int x, int y) {
    const Rule& rule = kRules[static_cast<size_t>(search)];
    if (!CheckCanvas(canvas, "region search")) return false;
    if (x < 0 || y < 0 || x >= canvas.width || y >= canvas.height) {
        Log::Error("paint: region search seed (" + std::to_string(x) + ", " + std::to_string(y) +
                   ") is outside the " + std::to_string(canvas.width) + " x " +
                   std::to_string(canvas.height) + " canvas");
        return false;
    }
    const uint8_t* source = canvas.pixels.data();
    if (rule.source == Source::Mask) {
        if (maskPixels.size() < canvas.ByteSize()) {
            Log::Error("paint: mask layer of " + std::to_string(maskPixels.size()) +
                       " bytes does not fit the " + std::to_string(canvas.width) + " x " +
                       std::to_string(canvas.height) + " canvas; nothing filled");
            return false;
        }
        source = maskPixels.data();
    }
    const uint8_t* seed = source + canvas.IndexOf(x, y);
    const Color32 h{seed[0], seed[1], seed[2], seed[3]};
    if (Refused(rule, h, settings)) return false;
    if (rule.marksLock) lockMaskPixels.assign(canvas.ByteSize(), 0);

    const MatchTable match(rule.match, h, settings);
    SpanFill fill(rule, match, canvas, source, lockMaskPixels.data(), settings.paintColor);
    if (fill.SeedHasMatchingNeighbour(x, y)) fill.Fill(x, y);
    return true;
}

}  // namespace zd::paint
