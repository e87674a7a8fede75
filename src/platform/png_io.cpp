#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <new>

#include "platform/file_read.h"
#include "platform/image.h"
#include "platform/safe_file.h"

namespace zd {
namespace {

// Pictures larger than this are refused before any memory is taken for them: a broken header must
// not make us allocate gigabytes.
constexpr png_uint_32 kMaxSide = 16384;
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;
// A compressed picture this large is not one of ours; refusing it early bounds what is read.
constexpr size_t kMaxFileBytes = size_t{64} << 20;

// libpng reports errors through a callback that must not return. It records the reason here and
// jumps back to the setjmp in the Decode/Encode functions below.
struct PngFailure {
    char message[256] = "";
};

void OnPngError(png_structp png, png_const_charp message) {
    auto* failure = static_cast<PngFailure*>(png_get_error_ptr(png));
    if (failure) std::snprintf(failure->message, sizeof failure->message, "%s", message);
    png_longjmp(png, 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

struct MemoryReader {
    const uint8_t* data;
    size_t size;
    size_t pos;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t length) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (length > r->size - r->pos) png_error(png, "file is truncated");
    std::memcpy(out, r->data + r->pos, length);
    r->pos += length;
}

struct ReadHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~ReadHandles() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

struct WriteHandles {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~WriteHandles() { png_destroy_write_struct(&png, info ? &info : nullptr); }
};

// Everything libpng may leave by longjmp runs here. Objects with destructors live in the caller's
// frame, so the jump skips none, and no local of this frame is read after a jump.
bool Decode(ReadHandles& h, MemoryReader& reader, Image& out, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(h.png))) return false;

    png_set_read_fn(h.png, &reader, ReadFromMemory);
    png_set_user_limits(h.png, kMaxSide, kMaxSide);
    png_read_info(h.png, h.info);

    const png_uint_32 width = png_get_image_width(h.png, h.info);
    const png_uint_32 height = png_get_image_height(h.png, h.info);
    if (uint64_t{width} * height > kMaxPixels) png_error(h.png, "picture is too large");

    // Whatever the colour type, end up with 8-bit RGBA.
    const int colorType = png_get_color_type(h.png, h.info);
    png_set_expand(h.png);  // palette -> RGB, gray < 8 bit -> 8 bit, tRNS -> alpha
    png_set_scale_16(h.png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(h.png);
    if (!(colorType & PNG_COLOR_MASK_ALPHA) && !png_get_valid(h.png, h.info, PNG_INFO_tRNS))
        png_set_add_alpha(h.png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(h.png);
    png_read_update_info(h.png, h.info);
    if (png_get_rowbytes(h.png, h.info) != size_t{width} * 4)
        png_error(h.png, "unexpected pixel layout after conversion");

    out.rgba.resize(size_t{width} * height * 4);
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = out.rgba.data() + size_t{y} * width * 4;
    png_read_image(h.png, rows.data());
    png_read_end(h.png, nullptr);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    return true;
}

void WriteToMemory(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

void FlushMemory(png_structp) {}

bool Encode(WriteHandles& h, std::vector<uint8_t>& bytes, const Image& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(h.png))) return false;

    png_set_write_fn(h.png, &bytes, WriteToMemory, FlushMemory);
    png_set_IHDR(h.png, h.info, static_cast<png_uint_32>(image.width), static_cast<png_uint_32>(image.height),
                 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(h.png, h.info);
    rows.resize(static_cast<size_t>(image.height));
    for (int y = 0; y < image.height; ++y)
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(image.rgba.data() + size_t(y) * image.width * 4);
    png_write_image(h.png, rows.data());
    png_write_end(h.png, nullptr);
    return true;
}

bool PngFail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return false;
}

}  // namespace

bool ReadPng(const std::string& path, Image& out, std::string* error) {
    out = Image{};
    std::string text;
    if (!ReadRegularFile(path, kMaxFileBytes, text, error)) return false;
    return DecodePng(reinterpret_cast<const uint8_t*>(text.data()), text.size(), path, out, error);
}

bool ReadPngSize(const std::string& path, int& width, int& height, std::string* error) {
    width = height = 0;
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return PngFail(error, path + ": cannot open the file");
    if (!S_ISREG(st.st_mode)) return PngFail(error, path + ": not a regular file");
    if (static_cast<uint64_t>(st.st_size) > kMaxFileBytes)
        return PngFail(error, path + ": the file is too large");
    // Signature, then the first chunk, which must be IHDR: length, type, width, height.
    uint8_t head[24] = {};
    std::ifstream in(path, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || png_sig_cmp(head, 0, 8) != 0)
        return PngFail(error, path + ": not a PNG file");
    if (std::memcmp(head + 12, "IHDR", 4) != 0) return PngFail(error, path + ": broken PNG: no header first");
    auto be32 = [&](int at) {
        return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
               head[at + 3];
    };
    const uint32_t w = be32(16), h = be32(20);
    if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide || uint64_t{w} * h > kMaxPixels)
        return PngFail(error, path + ": broken PNG: picture is too large or empty");
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

bool DecodePng(const uint8_t* data, size_t size, const std::string& path, Image& out, std::string* error) {
    out = Image{};
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0) return PngFail(error, path + ": not a PNG file");

    PngFailure failure;
    ReadHandles h;
    h.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (h.png) h.info = png_create_info_struct(h.png);
    if (!h.png || !h.info) return PngFail(error, path + ": out of memory");

    MemoryReader reader{data, size, 0};
    Image image;
    std::vector<png_bytep> rows;
    bool ok = false;
    try {
        ok = Decode(h, reader, image, rows);
    } catch (const std::bad_alloc&) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
    }
    if (!ok) return PngFail(error, path + ": broken PNG: " + failure.message);
    out = std::move(image);
    return true;
}

bool WritePng(const std::string& path, const Image& image, std::string* error) {
    std::vector<uint8_t> bytes;
    std::string why;
    if (!EncodePng(image, bytes, &why)) return PngFail(error, path + ": " + why);
    // Written beside the target and renamed, so a crash never leaves half a picture and a link
    // planted at the path (or at the temporary name) is never written through.
    SafeFile file;
    return file.Open(path, error) && file.Write(bytes.data(), bytes.size(), error) && file.Commit(error);
}

bool EncodePng(const Image& image, std::vector<uint8_t>& out, std::string* error) {
    out.clear();
    if (image.empty()) return PngFail(error, "nothing to encode (empty picture)");
    if (image.rgba.size() != size_t(image.width) * size_t(image.height) * 4)
        return PngFail(error, "picture data does not match its size");
    PngFailure failure;
    WriteHandles h;
    h.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &failure, OnPngError, OnPngWarning);
    if (h.png) h.info = png_create_info_struct(h.png);
    if (!h.png || !h.info) return PngFail(error, "out of memory");
    std::vector<png_bytep> rows;
    bool ok = false;
    try {
        ok = Encode(h, out, image, rows);
    } catch (const std::bad_alloc&) {
        std::snprintf(failure.message, sizeof failure.message, "out of memory");
    }
    if (!ok) {
        out.clear();
        return PngFail(error, std::string("cannot encode: ") + failure.message);
    }
    return true;
}

}  // namespace zd
