// Fill bars and progress rings: which part of a picture a fill shows.
#include <cmath>

#include "render/fill_shape.h"
#include "render_fixtures.h"

namespace zd::test {
namespace {

using FillTest = RenderTest;

ImageCommand Filled(FillMethod method, float amount, FillOrigin origin, bool clockwise = true) {
    ImageCommand c = Image(Solid(4, 4, kRed), {20, 20, 80, 80});
    // The fill's fields are in another order than the parameters here: clockwise comes before
    // origin.
    c.fill = {method, amount, clockwise, origin};
    return c;
}

// Quadrant centres of the 80 x 80 picture at (20, 20): top-left, top-right, bottom-right, bottom-left.
constexpr int kQuadrants[4][2] = {{40, 40}, {80, 40}, {80, 80}, {40, 80}};

// The origin names the side where the sweep begins, and the amount is the share of a full turn.
// Left, counter-clockwise, 0.75 goes from the left edge down through bottom-left, bottom-right and
// top-right, leaving only top-left hidden.
TEST_F(FillTest, RadialFillShowsTheQuadrantsItSweeps) {
    struct Case {
        FillOrigin origin;
        bool clockwise;
        float amount;
        bool shown[4];  // TL, TR, BR, BL
    } cases[] = {
        {FillOrigin::Top, true, 0.25f, {false, true, false, false}},
        {FillOrigin::Top, false, 0.25f, {true, false, false, false}},
        {FillOrigin::Right, true, 0.25f, {false, false, true, false}},
        {FillOrigin::Bottom, true, 0.5f, {true, false, false, true}},
        {FillOrigin::Left, false, 0.75f, {false, true, true, true}},
        {FillOrigin::Top, true, 1.0f, {true, true, true, true}},
        {FillOrigin::Top, true, 0.0f, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Draw(Filled(FillMethod::Radial360, c.amount, c.origin, c.clockwise));
        for (int q = 0; q < 4; ++q)
            EXPECT_TRUE(PixelNear(comp, kQuadrants[q][0], kQuadrants[q][1], c.shown[q] ? kRed : kBlack))
                << "origin " << int(c.origin) << (c.clockwise ? " cw " : " ccw ") << c.amount << " quadrant "
                << q;
    }
}

TEST_F(FillTest, RadialEdgeLiesAtTheSweptAngle) {
    // 0.125 from the top, clockwise, ends on the diagonal to the top-right corner.
    Draw(Filled(FillMethod::Radial360, 0.125f, FillOrigin::Top));
    // From the centre (60, 60) this point is 10 right and 35 up, about 16 degrees from the top.
    // The next one is 35 right and 10 up, about 74 degrees, beyond the swept 45.
    EXPECT_TRUE(PixelNear(comp, 70, 25, kRed));       // above the diagonal
    EXPECT_TRUE(PixelNear(comp, 95, 50, kBlack, 0));  // below it
}

// 0.3 of 80 pixels is 24, so a bar from the left covers x 20 to 44 and one from the right x 76 to
// 100. The centre at 60 stays hidden from any side.
TEST_F(FillTest, BarsFillFromTheirOrigin) {
    struct Case {
        FillMethod method;
        FillOrigin origin;
        int shownX, shownY, hiddenX, hiddenY;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 30, 60, 60, 60},
        {FillMethod::Horizontal, FillOrigin::Right, 90, 60, 60, 60},
        {FillMethod::Vertical, FillOrigin::Bottom, 60, 90, 60, 60},
        {FillMethod::Vertical, FillOrigin::Top, 60, 30, 60, 60},
    };
    for (const Case& c : cases) {
        Draw(Filled(c.method, 0.3f, c.origin));
        EXPECT_TRUE(PixelNear(comp, c.shownX, c.shownY, kRed)) << int(c.method) << "/" << int(c.origin);
        EXPECT_TRUE(PixelNear(comp, c.hiddenX, c.hiddenY, kBlack, 0))
            << int(c.method) << "/" << int(c.origin);
    }
}

TEST_F(FillTest, AmountIsClampedAndNaNShowsNothing) {
    // NaN fails every ordered comparison, so a plain clamp can let it through.
    for (float amount : {-1.0f, NAN}) {
        Draw(Filled(FillMethod::Horizontal, amount, FillOrigin::Left));
        EXPECT_TRUE(PixelNear(comp, 25, 60, kBlack, 0)) << amount;
    }
    Draw(Filled(FillMethod::Vertical, 7, FillOrigin::Bottom));
    // Row 22 lies near the top, and a bar rising from the bottom reaches it only when nearly full.
    EXPECT_TRUE(PixelNear(comp, 60, 22, kRed));
    EXPECT_TRUE(ComputeFillShape({FillMethod::Radial360, 1.5f}).all);
}

TEST_F(FillTest, RadialPolygonStaysOnTheSquare) {
    // Runs from 0.05 to about 0.95, so the fill is always partial and a polygon is needed.
    for (float amount = 0.05f; amount < 1; amount += 0.1f) {
        for (bool cw : {true, false}) {
            const FillShape s = ComputeFillShape({FillMethod::Radial360, amount, cw, FillOrigin::Left});
            ASSERT_FALSE(s.all);
            ASSERT_GE(s.count, 3u);
            for (size_t i = 1; i < s.count; ++i) {
                const Vector2 p = s.points[i];
                // The larger of the two distances from the centre (0.5, 0.5) is 0.5 exactly on the
                // unit square's outline: (1, 0.3) gives max(0.5, 0.2). Point 0 is left out of this
                // check.
                const float edge = std::max(std::fabs(p.x - 0.5f), std::fabs(p.y - 0.5f));
                EXPECT_NEAR(edge, 0.5f, 1e-5f) << amount << " point " << i;
            }
        }
    }
}

}  // namespace
}  // namespace zd::test
