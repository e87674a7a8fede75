// Headless screenshots of a small fixture scene show what it should: the whole path from a scene
// file through the widgets and the renderer to a PNG, checked at chosen pixels.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/image.h"
#include "run_game.h"
#include "shot_pixels.h"

using namespace zd::test;

namespace {

bool IsBlack(Rgba c) {
    return c.r < 8 && c.g < 8 && c.b < 8;
}
bool Near(Rgba a, Rgba b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

// Design point (origin at the centre, y up) to a pixel of the 1280 x 720 shot.
int Px(int x) {
    return 640 + x;
}
int Py(int y) {
    return 360 - y;
}

TEST(Screenshot, FixtureSceneLooksAsBuilt) {
    std::string dir = FreshDir("shot");
    auto run = RunGameBinary(
        {"--headless", "--scene", JoinPath(ZD_TEST_DATA, "e2e/fixtures/widgets.json"), "--frames", "3",
         "--data-dir", dir + "/data", "--screenshot", "2:" + dir + "/shot.png"},
        dir + "/err.txt");
    ASSERT_EQ(run.exitCode, 0) << run.stderrText;
    zd::Image shot, plain;
    std::string err;
    ASSERT_TRUE(zd::ReadPng(dir + "/shot.png", shot, &err)) << err;
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 720);
    ASSERT_TRUE(zd::ReadPng(JoinPath(ZD_GENERATED_ASSETS, "Backgrounds/Background0.png"), plain, &err))
        << err;
    const Rgba colour = PixelAt(plain, 10, 10);

    // The design is cut to the stiletto nail: coloured in the middle, nothing at the pointed tip's sides.
    EXPECT_FALSE(IsBlack(PixelAt(shot, Px(-400), Py(0))));
    EXPECT_TRUE(IsBlack(PixelAt(shot, Px(-400 - 100), Py(200)))) << "outside the mask's shape";
    EXPECT_TRUE(IsBlack(PixelAt(shot, Px(-400 + 100), Py(200))));

    // A 200 x 40 bar turned a quarter and scaled 1.5: 60 wide and 300 tall.
    EXPECT_TRUE(Near(PixelAt(shot, Px(0), Py(140)), colour, 3));
    EXPECT_TRUE(Near(PixelAt(shot, Px(25), Py(-140)), colour, 3));
    EXPECT_TRUE(IsBlack(PixelAt(shot, Px(40), Py(0))));
    EXPECT_TRUE(IsBlack(PixelAt(shot, Px(140), Py(0))));

    // A radial fill of a quarter from the top, clockwise: only the top-right quadrant.
    EXPECT_TRUE(Near(PixelAt(shot, Px(400 + 40), Py(-150 + 40)), colour, 3));
    for (auto [dx, dy] : {std::pair{-40, 40}, {-40, -40}, {40, -40}})
        EXPECT_TRUE(IsBlack(PixelAt(shot, Px(400 + dx), Py(-150 + dy)))) << dx << "," << dy;

    // The label: some white inside its box, nothing outside.
    int white = 0;
    for (int y = Py(250); y < Py(150); ++y)
        for (int x = Px(250); x < Px(550); ++x)
            white += PixelAt(shot, x, y).r > 240 && PixelAt(shot, x, y).b > 240;
    EXPECT_GT(white, 200);
    EXPECT_TRUE(IsBlack(PixelAt(shot, Px(400), Py(280))));

    // Panel alpha 0.5 times widget alpha 0.5 over black: a quarter of the colour.
    Rgba faded = PixelAt(shot, Px(-100), Py(-250));
    EXPECT_TRUE(Near(faded, {colour.r / 4, colour.g / 4, colour.b / 4, 255}, 3))
        << faded.r << "," << faded.g << "," << faded.b << " vs " << colour.r / 4;
}

}  // namespace
