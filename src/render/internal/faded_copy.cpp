#include "render/internal/faded_copy.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "render/internal/pixel_convert.h"

namespace zd::render_internal {
namespace {

const cairo_user_data_key_t kFadedKey{};

// Copies per picture: the same gem may be shown at several alphas at once. Past this the least
// recently used goes; copies unused for a while go when the picture is next drawn faded.
constexpr size_t kMaxCopies = 16;
constexpr uint64_t kFadedKeepFrames = 30;

struct FadedEntry {
    uint32_t alpha = 0;
    uint64_t lastFrame = 0;
    SurfacePtr copy;  // null while only a candidate
};
using Faded = std::vector<FadedEntry>;

void FreeFaded(void* p) {
    delete static_cast<Faded*>(p);
}

SurfacePtr Fade(cairo_surface_t* source, uint32_t a) {
    // An opaque picture faded is no longer opaque.
    const bool opaque = cairo_image_surface_get_format(source) == CAIRO_FORMAT_RGB24;
    return MultiplySurface(source, CAIRO_FORMAT_ARGB32, a * 0x01010101u, opaque ? 0xff000000u : 0);
}

}  // namespace

cairo_surface_t* FadedCopy(cairo_surface_t* surface, float alpha, uint64_t frame) {
    const uint32_t a = static_cast<uint32_t>(std::lround(alpha * 255));
    auto* faded = static_cast<Faded*>(cairo_surface_get_user_data(surface, &kFadedKey));
    if (!faded) {
        faded = new Faded;
        if (cairo_surface_set_user_data(surface, &kFadedKey, faded, FreeFaded) != CAIRO_STATUS_SUCCESS) {
            delete faded;
            return nullptr;
        }
    }
    std::erase_if(
        *faded, [&](const FadedEntry& e) { return e.alpha != a && e.lastFrame + kFadedKeepFrames < frame; });
    for (FadedEntry& e : *faded) {
        if (e.alpha != a) continue;
        // Asked for again, in this frame or a later one: a still fade, or a looping one (each
        // sparkle fades through the same steps) that comes back to it.
        e.lastFrame = frame;
        if (!e.copy) e.copy = Fade(surface, a);
        return e.copy.get();
    }
    if (faded->size() >= kMaxCopies)
        faded->erase(std::min_element(
            faded->begin(), faded->end(),
            [](const FadedEntry& x, const FadedEntry& y) { return x.lastFrame < y.lastFrame; }));
    const bool small =
        cairo_image_surface_get_width(surface) * cairo_image_surface_get_height(surface) <= kSmallCopyPixels;
    faded->push_back({a, frame, small ? Fade(surface, a) : nullptr});
    return faded->back().copy.get();
}

void ForgetFadedCopy(cairo_surface_t* surface) {
    cairo_surface_set_user_data(surface, &kFadedKey, nullptr, nullptr);
}

}  // namespace zd::render_internal
