#include "render/internal/surface_cache.h"

#include <algorithm>
#include <cmath>

#include "platform/log.h"
#include "render/internal/faded_copy.h"
#include "render/internal/pixel_convert.h"
#include "render/internal/pixel_coverage.h"

namespace zd::render_internal {
namespace {

// A copy unused for this many frames is dropped; a texture shown now and then keeps its copies.
constexpr uint64_t kKeepFrames = 30;
// Copies per texture (tints, sizes, turns; the same gem may sit on every nail at its own angle);
// past this the least recently used one goes first.
constexpr size_t kMaxVariants = 64;
// Memory all copies together may keep at the end of a frame; the least recently used go first.
constexpr size_t kCopyBudgetBytes = size_t{64} << 20;
// Larger resampled copies are not worth their memory; such pictures are resampled while drawing.
constexpr int kMaxCopySide = 4096;

}  // namespace

cairo_filter_t FilterFor(const Texture& texture) {
    return texture.filterMode == FilterMode::Point ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

SurfaceCache::Entry* SurfaceCache::Fresh(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& e = entries_[texture->uid()];
    if (e.base && e.version == texture->version()) return &e;

    // A picture painted a few rows at a time has only those rows converted again, as long as it
    // keeps its format (an opaque one stays opaque).
    int first = 0, end = 0;
    if (e.base && texture->ChangedRowsSince(e.version, &first, &end) && end - first < texture->height() &&
        (cairo_image_surface_get_format(e.base.get()) == CAIRO_FORMAT_ARGB32 ||
         RowsAreOpaque(*texture, first, end))) {
        ConvertTexture(*texture, e.base.get(), first, end);
        ++stats_.rowConversions;
    } else {
        if (!Convert(e, texture)) return nullptr;
    }
    ForgetCoverage(e.base.get());
    ForgetFadedCopy(e.base.get());
    e.owner = texture;
    e.version = texture->version();
    e.variants.clear();
    return &e;
}

bool SurfaceCache::Convert(Entry& e, const TexturePtr& texture) {
    const cairo_format_t format = TextureIsOpaque(*texture) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    if (!e.base || cairo_image_surface_get_format(e.base.get()) != format) {
        e.base.reset(cairo_image_surface_create(format, texture->width(), texture->height()));
        if (cairo_surface_status(e.base.get()) != CAIRO_STATUS_SUCCESS) {
            Log::Error("renderer: cannot make a " + std::to_string(texture->width()) + " x " +
                       std::to_string(texture->height()) + " surface for texture '" + texture->name + "'");
            entries_.erase(texture->uid());
            return false;
        }
    }
    ConvertTexture(*texture, e.base.get());
    ++stats_.conversions;
    return true;
}

SurfaceCache::Variant& SurfaceCache::AddVariant(Entry& e, Variant v) {
    if (e.variants.size() >= kMaxVariants) {
        auto oldest =
            std::min_element(e.variants.begin(), e.variants.end(),
                             [](const Variant& a, const Variant& b) { return a.lastFrame < b.lastFrame; });
        e.variants.erase(oldest);
    }
    e.variants.push_back(std::move(v));
    return e.variants.back();
}

cairo_surface_t* SurfaceCache::Base(const TexturePtr& texture) {
    Entry* e = Fresh(texture);
    return e ? e->base.get() : nullptr;
}

cairo_surface_t* SurfaceCache::Tinted(const TexturePtr& texture, uint32_t tint) {
    Entry* e = Fresh(texture);
    if (!e) return nullptr;
    if (tint == kNoTint) return e->base.get();
    Variant key;
    key.tint = tint;
    for (Variant& v : e->variants) {
        if (v.Matches(key)) {
            v.lastFrame = frame_;
            return v.surface.get();
        }
    }
    key.surface = TintSurface(e->base.get(), tint);
    if (!key.surface) return e->base.get();
    ++stats_.tintConversions;
    key.lastFrame = frame_;
    return AddVariant(*e, std::move(key)).surface.get();
}

SurfaceCache::Variant* SurfaceCache::StillVariant(Entry& e, Variant key) {
    for (Variant& v : e.variants) {
        if (!v.Matches(key)) continue;
        // A copy costs as much as drawing the picture resampled once, so it is made only for a
        // size seen three frames in a row (or twice in one frame): a slow tween that keeps each
        // whole-pixel size for a frame or two would otherwise make copies it barely uses.
        const bool sameFrame = v.lastFrame == frame_;
        if (!sameFrame) v.streak = v.lastFrame + 1 == frame_ ? v.streak + 1 : 0;
        v.lastFrame = frame_;
        return v.surface || sameFrame || v.streak >= 2 ? &v : nullptr;
    }
    key.lastFrame = frame_;
    AddVariant(e, std::move(key));
    return nullptr;
}

SurfacePtr SurfaceCache::Resample(cairo_surface_t* source, cairo_format_t format, int w, int h,
                                  const cairo_matrix_t& toCopy, cairo_filter_t filter,
                                  cairo_extend_t extend) {
    SurfacePtr s(cairo_image_surface_create(format, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    ContextPtr cr(cairo_create(s.get()));
    PatternPtr pattern(cairo_pattern_create_for_surface(source));
    cairo_matrix_t m = toCopy;
    cairo_matrix_invert(&m);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_filter(pattern.get(), filter);
    cairo_pattern_set_extend(pattern.get(), extend);
    cairo_set_source(cr.get(), pattern.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(s.get());
    ++stats_.scaleConversions;
    return s;
}

cairo_surface_t* SurfaceCache::Scaled(const TexturePtr& texture, uint32_t tint, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxCopySide || h > kMaxCopySide) return nullptr;
    cairo_surface_t* source = Tinted(texture, tint);
    if (!source) return nullptr;
    Entry& e = entries_[texture->uid()];
    Variant key;
    key.tint = tint;
    key.filter = FilterFor(*texture);
    key.width = w;
    key.height = h;
    Variant* v = StillVariant(e, std::move(key));
    if (!v) return nullptr;
    if (!v->surface) {
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, double(w) / texture->width(), double(h) / texture->height());
        // Pad so the edge pixels keep their full colour instead of fading into nothing.
        v->surface = Resample(source, cairo_image_surface_get_format(source), w, h, m,
                              static_cast<cairo_filter_t>(v->filter), CAIRO_EXTEND_PAD);
    }
    return v->surface.get();
}

cairo_surface_t* SurfaceCache::Transformed(const TexturePtr& texture, uint32_t tint, const float lin[4],
                                           int* originX, int* originY) {
    cairo_surface_t* source = Tinted(texture, tint);
    if (!source) return nullptr;
    // The copy spans the picture's turned bounding box.
    const double tw = texture->width(), th = texture->height();
    const double xs[4] = {0, lin[0] * tw, lin[2] * th, lin[0] * tw + lin[2] * th};
    const double ys[4] = {0, lin[1] * tw, lin[3] * th, lin[1] * tw + lin[3] * th};
    const int x0 = static_cast<int>(std::floor(*std::min_element(xs, xs + 4)));
    const int y0 = static_cast<int>(std::floor(*std::min_element(ys, ys + 4)));
    const int w = static_cast<int>(std::ceil(*std::max_element(xs, xs + 4))) - x0;
    const int h = static_cast<int>(std::ceil(*std::max_element(ys, ys + 4))) - y0;
    if (w <= 0 || h <= 0 || w > kMaxCopySide || h > kMaxCopySide) return nullptr;

    Entry& e = entries_[texture->uid()];
    Variant key;
    key.tint = tint;
    key.filter = FilterFor(*texture);
    std::copy(lin, lin + 4, key.lin);
    Variant* v = StillVariant(e, std::move(key));
    if (!v) return nullptr;
    if (!v->surface) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, lin[0], lin[1], lin[2], lin[3], -x0, -y0);
        // No padding: outside the picture the copy stays transparent, and its turned edges fade
        // over one texel as they do when the picture is drawn turned directly.
        v->surface = Resample(source, CAIRO_FORMAT_ARGB32, w, h, m, static_cast<cairo_filter_t>(v->filter),
                              CAIRO_EXTEND_NONE);
        v->originX = -x0;
        v->originY = -y0;
    }
    *originX = v->originX;
    *originY = v->originY;
    return v->surface.get();
}

void SurfaceCache::EndFrame() {
    size_t copyBytes = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            it = entries_.erase(it);
            continue;
        }
        auto& vs = it->second.variants;
        // Candidates without a copy are only worth keeping until the next frame.
        std::erase_if(vs, [&](const Variant& v) {
            return v.surface ? v.lastFrame + kKeepFrames < frame_ : v.lastFrame + 1 < frame_;
        });
        for (const Variant& v : vs) copyBytes += Bytes(v);
        ++it;
    }
    if (copyBytes > kCopyBudgetBytes) TrimCopies(copyBytes - kCopyBudgetBytes);
    ++frame_;
}

size_t SurfaceCache::Bytes(const Variant& v) {
    if (!v.surface) return 0;
    return size_t(cairo_image_surface_get_stride(v.surface.get())) *
           cairo_image_surface_get_height(v.surface.get());
}

void SurfaceCache::TrimCopies(size_t excess) {
    struct Ref {
        uint64_t lastFrame;
        Variant* v;
    };
    std::vector<Ref> refs;
    for (auto& [uid, e] : entries_)
        for (Variant& v : e.variants)
            if (v.surface) refs.push_back({v.lastFrame, &v});
    std::sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) { return a.lastFrame < b.lastFrame; });
    for (const Ref& r : refs) {
        if (excess == 0) break;
        const size_t b = Bytes(*r.v);
        r.v->surface.reset();
        r.v->lastFrame = 0;  // dropped with the candidates next frame
        excess -= std::min(excess, b);
    }
}

}  // namespace zd::render_internal
