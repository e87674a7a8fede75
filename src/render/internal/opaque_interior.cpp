#include "render/internal/opaque_interior.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace zd::render_internal {
namespace {

const cairo_user_data_key_t kInteriorKey{};

// Below this many pixels the split costs more calls than it saves.
constexpr int kMinInteriorPixels = 4096;

void FreeBox(void* p) {
    delete static_cast<PixelBox*>(p);
}

PixelBox Compute(cairo_surface_t* s) {
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    if (w < 8 || h < 8) return {};
    cairo_surface_flush(s);
    const uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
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
    PixelBox best;
    auto consider = [&] {
        if ((r - l) * (bottom - top) > best.width * best.height) best = {l, top, r - l, bottom - top};
    };
    if (r <= l) return {};
    consider();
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
        consider();
    }
    return best.width * best.height >= kMinInteriorPixels ? best : PixelBox{};
}

}  // namespace

PixelBox OpaqueInterior(cairo_surface_t* surface) {
    if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32) return {};
    if (auto* box = static_cast<PixelBox*>(cairo_surface_get_user_data(surface, &kInteriorKey))) return *box;
    auto* box = new PixelBox(Compute(surface));
    if (cairo_surface_set_user_data(surface, &kInteriorKey, box, FreeBox) != CAIRO_STATUS_SUCCESS) {
        const PixelBox b = *box;
        delete box;
        return b;
    }
    return *box;
}

void ForgetOpaqueInterior(cairo_surface_t* surface) {
    cairo_surface_set_user_data(surface, &kInteriorKey, nullptr, nullptr);
}

}  // namespace zd::render_internal
