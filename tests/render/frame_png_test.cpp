/*
 * Checks that a rendered frame saved as PNG reads back with the same size and bytes, and that a
 * failed save returns false and logs an error.
 */
#include "render/frame_png.h"

#include <filesystem>

#include "platform/image.h"
#include "render_fixtures.h"

namespace zd::test {
namespace {

using FramePngTest = RenderTest;

TEST_F(FramePngTest, SavedPictureIsTheFrame) {
    const auto path = std::filesystem::path(ZD_BINARY_DIR) / "render_frame_png_test.png";
    // The picture fills only the left half of the 160 x 120 frame, so both red and background must
    // survive.
    list.Add(Image(Solid(4, 4, kRed), {0, 0, 80, 120}));
    comp.Render(list);
    ASSERT_TRUE(SaveFramePng(comp, path.string()));
    zd::Image back;
    ASSERT_TRUE(ReadPng(path.string(), back));
    EXPECT_EQ(back.width, 160);
    EXPECT_EQ(back.height, 120);
    EXPECT_EQ(back.rgba, comp.Capture().rgba);
    std::filesystem::remove(path);
}

TEST_F(FramePngTest, UnwritablePathIsAnError) {
    EXPECT_FALSE(SaveFramePng(comp, "/nonexistent-dir/frame.png"));
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "cannot save the frame"));
}

}  // namespace
}  // namespace zd::test
