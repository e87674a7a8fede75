/*
 * Checks the eight region searches, which start from a seed pixel and either mark the connected
 * region in a lock mask or paint it. Small pictures drawn as text go through RunOn, which runs one
 * search and draws what it acted on in the same form, so expected shapes can be read off the page.
 * Other tests call SearchRegion directly to look at its return value, the lock left from before
 * and the logged errors. The last one compares canvas and lock bytes with a plain reference search
 * on random canvases.
 */
#include "game/paint/region_search.h"

#include <gtest/gtest.h>

#include <random>

#include "../../../bench/paint_reference.h"
#include "game/paint/paint_fixture.h"
#include "platform/log.h"

namespace zd::paint {
namespace {

using testing::kBlack;
using testing::kClear;
using testing::kRed;
using testing::kWhite;
using testing::TestCanvas;
using RS = RegionSearch;

// 'g' is 128 away from white in R, G and B; 'h' is 129 away in R; 'm' mixes white and red
// channel by channel.
const std::map<char, Color32> kLegend = {{'W', kWhite},
                                         {'K', kBlack},
                                         {'R', kRed},
                                         {'.', kClear},
                                         {'g', {127, 127, 127, 255}},
                                         {'h', {126, 255, 255, 255}},
                                         {'m', {255, 255, 0, 255}}};

constexpr RS kAll[] = {RS::LockAreaFill,
                       RS::LockAreaFillMaskOnly,
                       RS::LockAreaFillWithThresholdMaskOnly,
                       RS::LockMaskFillWithThreshold,
                       RS::FloodFill,
                       RS::FloodFillWithTreshold,
                       RS::FloodFillMaskOnly,
                       RS::FloodFillMaskOnlyWithThreshold};

// Members that match their region on the mask layer. LockMaskFillWithThreshold is not among them
// despite its name: its source is the canvas.
bool ReadsMask(RS s) {
    return s == RS::LockAreaFillMaskOnly || s == RS::LockAreaFillWithThresholdMaskOnly ||
           s == RS::FloodFillMaskOnly || s == RS::FloodFillMaskOnlyWithThreshold;
}
// Relies on the order of the enum: the painting members must be declared from FloodFill on. A lock
// search added after them would be checked as if it were a fill.
bool Paints(RS s) {
    return s >= RS::FloodFill;
}
// FloodFill leaves the lock buffer untouched and even accepts an empty one; the others rewrite it
// on each search that is not refused.
bool KeepsVisitedMask(RS s) {
    return s != RS::FloodFill;
}

// Runs a member with the picture as its source (the canvas, or the mask over a white canvas)
// and returns what it acted on as text: '#' acted, '.' not.
struct Outcome {
    // What SearchRegion returned: false for a refused seed, but true for a region of one pixel
    // even though nothing is acted on.
    bool ran;
    std::vector<std::string> acted;
    std::vector<uint8_t> lock;
};

// The picture is passed as the mask in either case. For members that read the mask the canvas is
// plain white, so a shape in the result can only have come from the mask.
Outcome RunOn(RS search, const std::vector<std::string>& picture, int x, int y, RegionSettings s = {}) {
    const TestCanvas source(picture, kLegend);
    TestCanvas canvas = ReadsMask(search) ? TestCanvas(source.width, source.height, kWhite) : source;
    const TestCanvas before = canvas;
    std::vector<uint8_t> lock(canvas.pixels.size(), 0);
    const bool ran = SearchRegion(search, canvas.View(), source.pixels, lock, s, x, y);
    Outcome out{ran, {}, lock};
    for (int row = canvas.height - 1; row >= 0; --row) {
        std::string line;
        for (int col = 0; col < canvas.width; ++col) {
            // Found by comparison, so a filled pixel that already had the paint colour does not
            // count as painted. For the fills that keep a visited mask, such a pixel in the region
            // would break the check against `locked` below.
            const bool painted = canvas.At(col, row) != before.At(col, row);
            // Only the first of a pixel's four lock bytes is looked at, and 1 means it belongs to
            // the region.
            const bool locked = lock[(size_t(row) * canvas.width + col) * 4] == 1;
            if (Paints(search)) {
                // The fills store the paint colour exactly, with no blending into what was there.
                EXPECT_TRUE(!painted || canvas.At(col, row) == s.paintColor);
                if (KeepsVisitedMask(search)) {
                    EXPECT_EQ(painted, locked) << "the lock marks the filled pixels";
                }
            } else {
                EXPECT_FALSE(painted) << "the lock searches leave the canvas alone";
            }
            line += (Paints(search) ? painted : locked) ? '#' : '.';
        }
        out.acted.push_back(line);
    }
    return out;
}

// The default paint colour is red, so after the first fill the seed already has it, and that is
// what makes the second call return false.
TEST(RegionSearch, FloodFillTurnsAWhiteCanvasRedAndRefusesASecondTime) {
    TestCanvas canvas(222, 436, kWhite);
    std::vector<uint8_t> lock;
    EXPECT_TRUE(SearchRegion(RS::FloodFill, canvas.View(), {}, lock, {}, 17, 300));
    EXPECT_EQ(canvas.pixels, TestCanvas(222, 436, kRed).pixels);
    EXPECT_TRUE(lock.empty()) << "FloodFill keeps no visited mask";
    EXPECT_FALSE(SearchRegion(RS::FloodFill, canvas.View(), {}, lock, {}, 17, 300));
}

TEST(RegionSearch, EachMemberActsOnTheConnectedRegionOfItsMatch) {
    // The seed at (1, 2) is white; the black column walls off the right-hand side.
    const std::vector<std::string> picture = {
        "WWKhW",
        "WWKWW",
        "gmKWR",
        "RWKKK",
    };
    // The shapes also fix that regions join by edges and not by corners: in the plain threshold
    // cases white (1, 0) touches the joined 'g' at (0, 1) only diagonally and stays out.
    struct Case {
        RS search;
        std::vector<std::string> expected;
    } cases[] = {
        // Equal or paint colour, channel by channel: 'm' and red join, 'g' does not.
        {RS::LockAreaFill, {"##...", "##...", ".#...", "##..."}},
        {RS::LockAreaFillMaskOnly, {"##...", "##...", ".#...", "##..."}},
        // Within 128 of white: 'g' joins; 'm' (B = 0) and red do not, which cuts off (1, 0).
        {RS::LockAreaFillWithThresholdMaskOnly, {"##...", "##...", "#....", "....."}},
        // Within 128 of white or of red, channel by channel: 'g' (near white), 'm' and red too.
        {RS::LockMaskFillWithThreshold, {"##...", "##...", "##...", "##..."}},
        {RS::FloodFill, {"##...", "##...", ".....", "....."}},
        {RS::FloodFillWithTreshold, {"##...", "##...", "#....", "....."}},
        {RS::FloodFillMaskOnly, {"##...", "##...", ".....", "....."}},
        {RS::FloodFillMaskOnlyWithThreshold, {"##...", "##...", "#....", "....."}},
    };
    for (const auto& c : cases) EXPECT_EQ(RunOn(c.search, picture, 1, 2).acted, c.expected) << int(c.search);
}

// From the left the region takes W, g and W and stops at 'h', where red differs by 255 - 126 =
// 129. With a threshold of 127 it already stops at 'g'.
TEST(RegionSearch, ThresholdBoundaryIs128Inclusive) {
    // 'g' differs from white by exactly 128, 'h' by 129.
    const std::vector<std::string> picture = {"WgWhW"};
    for (RS s : {RS::LockAreaFillWithThresholdMaskOnly, RS::LockMaskFillWithThreshold,
                 RS::FloodFillWithTreshold, RS::FloodFillMaskOnlyWithThreshold}) {
        EXPECT_EQ(RunOn(s, picture, 0, 0).acted, (std::vector<std::string>{"###.."})) << int(s);
        RegionSettings tight;
        tight.paintThreshold = 127;
        EXPECT_EQ(RunOn(s, picture, 0, 0, tight).acted, (std::vector<std::string>{"....."}))
            << "one pixel left once 'g' is out: " << int(s);
    }
    // The order of the two values does not matter, and a threshold of 0 accepts equal values only.
    EXPECT_TRUE(CompareThreshold(0, 128, 128));
    EXPECT_FALSE(CompareThreshold(129, 0, 128));
    EXPECT_TRUE(CompareThreshold(255, 255, 0));
}

TEST(RegionSearch, OnePixelRegionIsLeftAloneButTheVisitedMaskIsStillCleared) {
    const std::vector<std::string> picture = {"KKK", "KWK", "KKK"};
    for (RS s : kAll) {
        const TestCanvas source(picture, kLegend);
        TestCanvas canvas = ReadsMask(s) ? TestCanvas(3, 3, kWhite) : source;
        const auto before = canvas.pixels;
        // Starts full of ones so that clearing shows. All four bytes of each pixel have to become
        // 0, except for FloodFill, which must leave the ones in place.
        std::vector<uint8_t> lock(canvas.pixels.size(), 1);
        EXPECT_TRUE(SearchRegion(s, canvas.View(), source.pixels, lock, {}, 1, 1)) << int(s);
        EXPECT_EQ(canvas.pixels, before) << int(s);
        const std::vector<uint8_t> expectedLock(before.size(), KeepsVisitedMask(s) ? 0 : 1);
        EXPECT_EQ(lock, expectedLock) << int(s);
    }
}

TEST(RegionSearch, RefusedSeedChangesNothingAndKeepsThePreviousLock) {
    // Seeds on opaque black: refused by the six canvas-or-black members when drawing on black
    // is off, and filled when it is on. The mask fills refuse by alpha instead.
    const std::vector<std::string> picture = {"KKW", "KKW"};
    // FloodFillMaskOnly turns away transparent seeds, so opaque black passes.
    // FloodFillMaskOnlyWithThreshold turns away opaque ones, so it is refused here as well.
    struct Case {
        RS search;
        bool refusedOnBlack;
    } cases[] = {{RS::LockAreaFill, true},
                 {RS::LockAreaFillMaskOnly, true},
                 {RS::LockAreaFillWithThresholdMaskOnly, true},
                 {RS::LockMaskFillWithThreshold, true},
                 {RS::FloodFill, true},
                 {RS::FloodFillWithTreshold, true},
                 {RS::FloodFillMaskOnly, false},
                 {RS::FloodFillMaskOnlyWithThreshold, true}};
    for (const auto& c : cases) {
        RegionSettings noBlack;
        noBlack.canDrawOnBlack = false;
        const TestCanvas source(picture, kLegend);
        TestCanvas canvas = ReadsMask(c.search) ? TestCanvas(3, 2, kWhite) : source;
        const auto before = canvas.pixels;
        // A mix of set and unset pixels, so that both clearing the lock and filling it would be
        // noticed. A refusal has to come before the old lock is touched.
        std::vector<uint8_t> lock = testing::LockMask({"101", "010"});
        const auto previous = lock;
        const bool ran = SearchRegion(c.search, canvas.View(), source.pixels, lock, noBlack, 0, 0);
        EXPECT_EQ(ran, !c.refusedOnBlack) << int(c.search);
        if (c.refusedOnBlack) {
            EXPECT_EQ(canvas.pixels, before) << int(c.search);
            EXPECT_EQ(lock, previous) << int(c.search);
        }
        // Runs with the default settings, which allow drawing on black, and shows that the seed
        // itself is usable: the same (0, 0) yields the whole black block.
        EXPECT_EQ(RunOn(c.search, picture, 0, 0).acted, (std::vector<std::string>{"##.", "##."}))
            << "drawing on black allowed: " << int(c.search);
    }
}

// The two mask fills are opposites here: FloodFillMaskOnly needs an opaque seed, while
// FloodFillMaskOnlyWithThreshold needs a transparent one.
TEST(RegionSearch, MaskFillsRefuseByAlphaWhenDrawingOnBlackIsOff) {
    RegionSettings noBlack;
    noBlack.canDrawOnBlack = false;
    const std::vector<std::string> picture = {"..WW"};
    EXPECT_FALSE(RunOn(RS::FloodFillMaskOnly, picture, 0, 0, noBlack).ran);
    EXPECT_EQ(RunOn(RS::FloodFillMaskOnly, picture, 2, 0, noBlack).acted, (std::vector<std::string>{"..##"}));
    EXPECT_FALSE(RunOn(RS::FloodFillMaskOnlyWithThreshold, picture, 2, 0, noBlack).ran);
    EXPECT_EQ(RunOn(RS::FloodFillMaskOnlyWithThreshold, picture, 0, 0, noBlack).acted,
              (std::vector<std::string>{"##.."}));
    // Drawing on black is back at its default, so this refusal has another cause: the paint colour
    // is already there. Both the mask's seed and RunOn's canvas are white.
    RegionSettings paintIsWhite;
    paintIsWhite.paintColor = kWhite;
    EXPECT_FALSE(RunOn(RS::FloodFillMaskOnlyWithThreshold, picture, 2, 0, paintIsWhite).ran);
}

TEST(RegionSearch, BadSeedOrMissingMaskIsLoggedAndChangesNothing) {
    // The errors are expected, so they are kept off the test output, and the log is emptied so
    // that Contains cannot find a message from an earlier test.
    Log::SetStderr(false);
    Log::Clear();
    TestCanvas canvas(4, 3, kWhite);
    const auto before = canvas.pixels;
    std::vector<uint8_t> lock(canvas.pixels.size(), 1);
    // x = 4 is the first column past a canvas 4 wide. The empty mask plays no part, as
    // LockAreaFill reads the canvas.
    EXPECT_FALSE(SearchRegion(RS::LockAreaFill, canvas.View(), {}, lock, {}, 4, 0));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "seed (4, 0) is outside"));
    // The seed is fine this time; the member needs a mask as its source and gets none.
    EXPECT_FALSE(SearchRegion(RS::FloodFillMaskOnly, canvas.View(), {}, lock, {}, 1, 1));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "mask layer of 0 bytes"));
    EXPECT_EQ(canvas.pixels, before);
    EXPECT_EQ(lock, std::vector<uint8_t>(before.size(), 1));
}

// The span fill against the breadth-first search on patchy canvases: every member, seeds all
// over, thresholds around the boundary, the paint colour present on the canvas or not.
TEST(RegionSearch, SameBytesAsTheBreadthFirstSearch) {
    // The fixed seed gives the same cases on every run, so a failure can be repeated. Adding or
    // removing a call to rng shifts all the cases after it.
    std::mt19937 rng(99);
    // A canvas one pixel wide leaves only neighbours above and below. 222 x 436 is the size of the
    // blank nail.
    const std::pair<int, int> sizes[] = {{37, 23}, {1, 9}, {64, 64}, {222, 436}};
    const uint8_t thresholds[] = {0, 1, 127, 128, 129, 255};
    for (auto [w, h] : sizes) {
        // 222 x 436 = 96792 pixels gets 3 canvases and the smaller sizes 12 each. That makes 39
        // canvases, and with 8 members and 4 seeds 1248 comparisons.
        const int canvases = w * h > 20000 ? 3 : 12;
        for (int n = 0; n < canvases; ++n) {
            const Color32 paints[] = {kRed, kWhite, {static_cast<uint8_t>(rng()), 0, 0, 255}};
            RegionSettings s;
            s.paintColor = paints[rng() % 3];
            s.paintThreshold = thresholds[rng() % 6];
            s.canDrawOnBlack = rng() % 2 == 0;
            const auto picture = reference::PatchCanvas(w, h, rng(), s.paintColor);
            const auto mask = reference::PatchCanvas(w, h, rng(), s.paintColor);
            std::vector<uint8_t> oldLock(picture.size());
            // Random old marks show whether a search clears the lock when it runs and keeps it
            // when the seed is refused. Only the first byte of each pixel is set, the other three
            // stay 0.
            for (size_t i = 0; i < oldLock.size(); i += 4) oldLock[i] = rng() % 2;
            for (RS search : kAll) {
                for (int seed = 0; seed < 4; ++seed) {
                    const int x = static_cast<int>(rng() % w), y = static_cast<int>(rng() % h);
                    // Both searches start from fresh copies for every seed, so one result never
                    // feeds the next and a mismatch belongs to the seed named in the message.
                    std::vector<uint8_t> fast = picture, plain = picture;
                    std::vector<uint8_t> fastLock = oldLock, plainLock = oldLock;
                    SearchRegion(search, Canvas{fast, w, h}, mask, fastLock, s, x, y);
                    reference::SearchRegion(search, plain, mask, plainLock, w, h, s, x, y);
                    ASSERT_EQ(fast, plain)
                        << w << "x" << h << " member " << int(search) << " at " << x << ", " << y;
                    ASSERT_EQ(fastLock, plainLock)
                        << w << "x" << h << " member " << int(search) << " at " << x << ", " << y;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zd::paint
