#include "render/internal/pixel_coverage.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "render/internal/damage.h"

namespace zd::render_internal {
namespace {

const cairo_user_data_key_t kCoverageKey{};

// Below this many pixels the split costs more calls than it saves.
constexpr int kMinOpaquePixels = 4096;

void FreeCoverage(void* p) {
    delete static_cast<Coverage*>(p);
}

PixelBox InkBox(const uint8_t* data, int stride, int w, int h) {
    int x0 = w, x1 = 0, y0 = h, y1 = 0;
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        int l = 0;
        while (l < w && row[l] >> 24 == 0) ++l;
        if (l == w) continue;
        int r = w;
        while (row[r - 1] >> 24 == 0) --r;
        x0 = std::min(x0, l), x1 = std::max(x1, r);
        y0 = std::min(y0, y), y1 = y + 1;
    }
    return x1 > x0 ? PixelBox{x0, y0, x1 - x0, y1 - y0} : PixelBox{};
}

PixelBox OpaqueBox(const uint8_t* data, int stride, int w, int h) {
    if (w < 8 || h < 8) return {};
    const int cx = w / 2;
    // For each row, the run of opaque pixels through the centre column.
    std::vector<int> left(h), right(h);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        int l = cx, r = cx;
        while (r < w && row[r] >> 24 == 0xff) ++r;
        if (r > cx)
            while (l > 0 && row[l - 1] >> 24 == 0xff) --l;
        left[y] = l;
        right[y] = r;
    }
    // Grow a band of rows from the centre, one row at a time on the side that keeps it wider,
    // and keep the band of largest area.
    int top = h / 2, bottom = h / 2 + 1;
    int l = left[top], r = right[top];
    if (r <= l) return {};
    PixelBox best{l, top, r - l, 1};
    while (top > 0 || bottom < h) {
        const int upW = top > 0 ? std::min(r, right[top - 1]) - std::max(l, left[top - 1]) : -1;
        const int downW = bottom < h ? std::min(r, right[bottom]) - std::max(l, left[bottom]) : -1;
        if (upW <= 0 && downW <= 0) break;
        if (upW >= downW) {
            --top;
            l = std::max(l, left[top]), r = std::min(r, right[top]);
        } else {
            l = std::max(l, left[bottom]), r = std::min(r, right[bottom]);
            ++bottom;
        }
        if ((r - l) * (bottom - top) > best.width * best.height) best = {l, top, r - l, bottom - top};
    }
    return best.width * best.height >= kMinOpaquePixels ? best : PixelBox{};
}

Coverage Compute(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    // RGB24 has no alpha: all ink, and cairo already copies it instead of blending.
    if (cairo_image_surface_get_format(s) != CAIRO_FORMAT_ARGB32) return {{0, 0, w, h}, {}};
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    return {InkBox(data, stride, w, h), OpaqueBox(data, stride, w, h)};
}

}  // namespace

Coverage CoverageOf(cairo_surface_t* surface) {
    if (auto* c = static_cast<Coverage*>(cairo_surface_get_user_data(surface, &kCoverageKey))) return *c;
    auto* c = new Coverage(Compute(surface));
    const Coverage result = *c;
    if (cairo_surface_set_user_data(surface, &kCoverageKey, c, FreeCoverage) != CAIRO_STATUS_SUCCESS)
        delete c;
    return result;
}

void ForgetCoverage(cairo_surface_t* surface) {
    cairo_surface_set_user_data(surface, &kCoverageKey, nullptr, nullptr);
}

void CoverRows(cairo_surface_t* surface, int first, int end) {
    auto* c = static_cast<Coverage*>(cairo_surface_get_user_data(surface, &kCoverageKey));
    if (!c) return;
    const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
    first = std::clamp(first, 0, h), end = std::clamp(end, first, h);
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || first == end) return;
    cairo_surface_flush(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    PixelBox rows = InkBox(cairo_image_surface_get_data(surface) + static_cast<size_t>(first) * stride,
                           stride, w, end - first);
    rows.y += first;
    // The old ink may have been wiped from these rows; a box that holds it still covers the ink.
    c->ink = Hull(c->ink, rows);
    if (c->opaque.y < end && first < c->opaque.y + c->opaque.height) c->opaque = {};
}

}  // namespace zd::render_internal
