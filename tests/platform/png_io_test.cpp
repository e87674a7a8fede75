/*
 * Tests ReadPng and WritePng on real files in a temporary folder. Source pictures in many colour
 * types are written with libpng directly, so the reader is not just tested against the program's
 * own writer. Checker supplies a small RGBA picture that serves for the round trip, as the basis
 * of damaged files, and as old content that a failed read must clear. Failures must return false
 * with a reason, and a refused write must leave nothing in the folder.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "platform/image.h"
#include "platform/test_files.h"

namespace zd {
namespace {

using test::TempDir;

// Writes a PNG in any colour type with libpng itself, to see what ReadPng makes of it.
struct PngSource {
    int colorType;
    int bitDepth;
    int width;
    // Pixels narrower than a byte fill it from the high bit, so 0x80 at depth 1 is a one followed
    // by a zero. Samples of 16 bits have the high byte first.
    std::vector<uint8_t> packedRow;  // the one row, packed as libpng wants it
    std::vector<png_color> palette;
    // May be shorter than the palette; entries beyond its end are opaque.
    std::vector<png_byte> paletteAlpha;  // tRNS for a palette
    bool grayKey;                        // tRNS for gray: value 0 is transparent
};

PngSource Row(int colorType, int bitDepth, int width, std::vector<uint8_t> packedRow,
              std::vector<png_color> palette = {}, std::vector<png_byte> paletteAlpha = {},
              bool grayKey = false) {
    // Filled by position, so this list must keep the order of the fields in PngSource.
    return {colorType, bitDepth, width, std::move(packedRow), std::move(palette), std::move(paletteAlpha),
            grayKey};
}

void WriteSourcePng(const std::string& path, const PngSource& s) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng borrows the stream and does not close it, so fclose stays with this function and
    // comes after the PNG structures are destroyed.
    png_init_io(png, f);
    png_set_IHDR(png, info, s.width, 1, s.bitDepth, s.colorType, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!s.palette.empty()) png_set_PLTE(png, info, s.palette.data(), static_cast<int>(s.palette.size()));
    if (!s.paletteAlpha.empty())
        png_set_tRNS(png, info, s.paletteAlpha.data(), static_cast<int>(s.paletteAlpha.size()), nullptr);
    png_color_16 key{};
    if (s.grayKey) png_set_tRNS(png, info, nullptr, 0, &key);
    png_write_info(png, info);
    // The header declares a height of 1, so a single row completes the picture.
    png_write_row(png, s.packedRow.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// A header and no pixels: what a cut-off copy of a big picture looks like.
void WriteHeaderOnly(const std::string& path, png_uint_32 width, png_uint_32 height) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Raises the writer's own limits to 2147483647, the largest side a PNG can declare, so that
    // libpng does not refuse an outsized header while it is being made.
    png_set_user_limits(png, 0x7fffffff, 0x7fffffff);
    png_init_io(png, f);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_write_flush(png);
    png_destroy_write_struct(&png, &info);
    // An empty image-data chunk, so a reader gets past the header before the file ends.
    const uint8_t idat[12] = {0, 0, 0, 0, 'I', 'D', 'A', 'T', 0x35, 0xAF, 0x06, 0x1E};
    // The stream is still open after libpng is done with it, so these bytes land straight behind
    // the header. No pixel data and no end chunk follow.
    std::fwrite(idat, 1, sizeof idat, f);
    std::fclose(f);
}

Image Checker() {
    Image img;
    img.width = 3;
    img.height = 2;
    // The largest products, 5 * 40 = 200 and 5 * 50 = 250, still fit a byte, so the six pixels
    // stay distinct. The first has alpha 0 but green 255, so a round trip that dropped the colour
    // of fully transparent pixels would be noticed.
    for (int i = 0; i < 6; ++i)
        img.rgba.insert(img.rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), 7, uint8_t(i * 50)});
    return img;
}

TEST(Png, WriteThenReadGivesTheSamePixelsAndLeavesNoTemporaryFile) {
    TempDir dir;
    const Image img = Checker();
    std::string error;
    ASSERT_TRUE(WritePng(dir / "pic.png", img, &error)) << error;
    // Writing again replaces the file in place.
    ASSERT_TRUE(WritePng(dir / "pic.png", img, &error)) << error;

    Image back;
    ASSERT_TRUE(ReadPng(dir / "pic.png", back, &error)) << error;
    EXPECT_EQ(back.width, 3);
    EXPECT_EQ(back.height, 2);
    EXPECT_EQ(back.rgba, img.rgba);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    // One file after two writes: the second took the name of the first, and no helper file stayed
    // beside it.
    EXPECT_EQ(files, 1);
}

TEST(Png, EveryColourTypeIsExpandedToRgba) {
    const std::vector<png_color> pal = {{10, 20, 30}, {40, 50, 60}};
    // Samples of 16 bits keep their high byte, so 0x80 0x00 becomes 0x80, and sources without
    // transparency get alpha 255. In the 2-bit palette row 0x40 is 01 00, hence entry 1 and then
    // entry 0. The alpha list {128} covers entry 0 alone, so entry 1 comes out opaque.
    const struct {
        const char* name;
        PngSource source;
        std::vector<uint8_t> expected;  // RGBA of the row
    } cases[] = {
        {"gray 8",
         Row(PNG_COLOR_TYPE_GRAY, 8, 2, {0x10, 0xF0}),
         {0x10, 0x10, 0x10, 255, 0xF0, 0xF0, 0xF0, 255}},
        {"gray 1", Row(PNG_COLOR_TYPE_GRAY, 1, 2, {0x80}), {255, 255, 255, 255, 0, 0, 0, 255}},
        {"gray 16",
         Row(PNG_COLOR_TYPE_GRAY, 16, 2, {0xFF, 0xFF, 0x80, 0x00}),
         {255, 255, 255, 255, 0x80, 0x80, 0x80, 255}},
        {"gray alpha",
         Row(PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2, {0x20, 0x40, 0x60, 0x80}),
         {0x20, 0x20, 0x20, 0x40, 0x60, 0x60, 0x60, 0x80}},
        {"gray with key",
         Row(PNG_COLOR_TYPE_GRAY, 8, 2, {0x00, 0x33}, {}, {}, true),
         {0, 0, 0, 0, 0x33, 0x33, 0x33, 255}},
        {"rgb 8", Row(PNG_COLOR_TYPE_RGB, 8, 2, {1, 2, 3, 4, 5, 6}), {1, 2, 3, 255, 4, 5, 6, 255}},
        {"rgb 16",
         Row(PNG_COLOR_TYPE_RGB, 16, 2, {0xFF, 0xFF, 0, 0, 0x80, 0x00, 0, 0, 0, 0, 0xFF, 0xFF}),
         {255, 0, 0x80, 255, 0, 0, 255, 255}},
        {"rgba 16",
         Row(PNG_COLOR_TYPE_RGBA, 16, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00, 0x40, 0x00}),
         {255, 0, 0x80, 0x40}},
        {"palette with alpha",
         Row(PNG_COLOR_TYPE_PALETTE, 8, 2, {1, 0}, pal, {128}),
         {40, 50, 60, 255, 10, 20, 30, 128}},
        {"palette 2 bit", Row(PNG_COLOR_TYPE_PALETTE, 2, 2, {0x40}, pal), {40, 50, 60, 255, 10, 20, 30, 255}},
    };
    TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / "src.png";
        WriteSourcePng(path, c.source);
        Image img;
        std::string error;
        ASSERT_TRUE(ReadPng(path, img, &error)) << error;
        EXPECT_EQ(img.width, c.source.width);
        EXPECT_EQ(img.height, 1);
        EXPECT_EQ(img.rgba, c.expected);
    }
}

TEST(Png, BrokenFilesFailWithAReasonAndAnEmptyPicture) {
    TempDir dir;
    ASSERT_TRUE(WritePng(dir / "good.png", Checker()));
    const std::vector<uint8_t> good = test::ReadBytes(dir / "good.png");

    std::vector<uint8_t> truncated(good.begin(), good.begin() + good.size() / 2);
    std::vector<uint8_t> badCrc = good;
    // Counted from the end: 12 bytes of end chunk and 4 of checksum come last, so 20 back falls in
    // the data before them. XOR with a nonzero value is certain to change the byte, and the stored
    // checksum no longer matches.
    badCrc[good.size() - 20] ^= 0x5A;  // inside the image data chunk
    // Headers announcing giant pictures are refused before memory is taken for them.
    WriteHeaderOnly(dir / "wide.png", 20000, 1);
    WriteHeaderOnly(dir / "vast.png", 16000, 16000);

    // Things that are not files must be refused without waiting for or reading them.
    ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder.png");

    enum Make { None, File, Existing };
    // The names matter: unless `path` is set, the file read is the name plus ".png", which is how
    // the "fifo" and "folder" rows find what was made above.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        Make make;
        const char* reason;
        std::string path = "";
    } cases[] = {
        {"missing", {}, None, "cannot open"},
        {"empty", {}, File, "not a PNG"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}, File, "not a PNG"},
        {"signature only", {good.begin(), good.begin() + 8}, File, "truncated"},
        {"truncated", truncated, File, "truncated"},
        {"bad crc", badCrc, File, "IDAT"},
        {"wide", test::ReadBytes(dir / "wide.png"), File, "IHDR"},
        {"vast", test::ReadBytes(dir / "vast.png"), File, "too large"},
        {"fifo", {}, Existing, "not a regular file"},
        {"folder", {}, Existing, "not a regular file"},
        {"endless device", {}, Existing, "not a regular file", "/dev/zero"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = c.path.empty() ? dir / (std::string(c.name) + ".png") : c.path;
        // File is the one kind written here. None stays missing on purpose, and Existing is
        // already in place and must not be written to, least of all the FIFO or the device.
        if (c.make == File) test::WriteBytes(path, c.bytes);
        // Starts out filled, so the checks for emptiness prove that a failed read clears the
        // caller's picture.
        Image img = Checker();
        std::string error;
        EXPECT_FALSE(ReadPng(path, img, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_TRUE(img.empty());
        EXPECT_TRUE(img.rgba.empty());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST(Png, WriteRefusesBadPicturesAndUnwritablePlaces) {
    TempDir dir;
    Image mismatched = Checker();
    // Leaves 23 bytes where 3 x 2 pixels need 24.
    mismatched.rgba.pop_back();
    const struct {
        const char* name;
        Image image;
        std::string path;
    } cases[] = {
        {"empty", Image{}, dir / "a.png"},
        {"size mismatch", mismatched, dir / "b.png"},
        {"no such folder", Checker(), dir / "missing/c.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(WritePng(c.path, c.image, &error));
        EXPECT_FALSE(error.empty());
    }
    // Holds for the three cases together: no picture, no partial or helper file, and the folder
    // "missing" was not created.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

}  // namespace
}  // namespace zd
