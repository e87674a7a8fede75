#include "render/internal/surface_cache.h"

#include <algorithm>

#include "platform/log.h"
#include "render/internal/pixel_convert.h"

namespace zd::render_internal {
namespace {

// A copy unused for this many frames is dropped; a texture shown now and then keeps its copies.
constexpr uint64_t kKeepFrames = 30;
// Copies per texture (tints and sizes); the least recently used one goes first.
constexpr size_t kMaxVariants = 8;
// Larger resampled copies are not worth their memory; such pictures are scaled while drawing.
constexpr int kMaxScaledSide = 4096;

}  // namespace

cairo_filter_t FilterFor(const Texture& texture) {
    return texture.filterMode == FilterMode::Point ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_BILINEAR;
}

SurfaceCache::Entry* SurfaceCache::Fresh(const TexturePtr& texture) {
    if (!texture || texture->width() <= 0 || texture->height() <= 0) return nullptr;
    Entry& e = entries_[texture->uid()];
    if (e.base && e.version == texture->version()) return &e;

    const cairo_format_t format = TextureIsOpaque(*texture) ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
    if (!e.base || cairo_image_surface_get_format(e.base.get()) != format) {
        e.base.reset(cairo_image_surface_create(format, texture->width(), texture->height()));
        if (cairo_surface_status(e.base.get()) != CAIRO_STATUS_SUCCESS) {
            Log::Error("renderer: cannot make a " + std::to_string(texture->width()) + " x " +
                       std::to_string(texture->height()) + " surface for texture '" + texture->name + "'");
            entries_.erase(texture->uid());
            return nullptr;
        }
    }
    ConvertTexture(*texture, e.base.get());
    e.owner = texture;
    e.version = texture->version();
    e.variants.clear();
    ++stats_.conversions;
    return &e;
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
    for (Variant& v : e->variants) {
        if (v.width == 0 && v.tint == tint) {
            v.lastFrame = frame_;
            return v.surface.get();
        }
    }
    SurfacePtr s = TintSurface(e->base.get(), tint);
    if (!s) return e->base.get();
    ++stats_.tintConversions;
    return AddVariant(*e, Variant{tint, 0, 0, 0, frame_, std::move(s)}).surface.get();
}

cairo_surface_t* SurfaceCache::Scaled(const TexturePtr& texture, uint32_t tint, int w, int h) {
    if (w <= 0 || h <= 0 || w > kMaxScaledSide || h > kMaxScaledSide) return nullptr;
    cairo_surface_t* source = Tinted(texture, tint);
    if (!source) return nullptr;
    Entry& e = entries_[texture->uid()];
    const int filter = FilterFor(*texture);
    Variant* found = nullptr;
    for (Variant& v : e.variants)
        if (v.width == w && v.height == h && v.tint == tint && v.filter == filter) found = &v;
    if (!found) {
        AddVariant(e, Variant{tint, w, h, filter, frame_, nullptr});
        return nullptr;
    }
    const bool still = found->lastFrame + 1 >= frame_;
    found->lastFrame = frame_;
    if (found->surface || !still) return found->surface.get();

    SurfacePtr s(cairo_image_surface_create(cairo_image_surface_get_format(source), w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) return nullptr;
    ContextPtr cr(cairo_create(s.get()));
    PatternPtr pattern(cairo_pattern_create_for_surface(source));
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, double(texture->width()) / w, double(texture->height()) / h);
    cairo_pattern_set_matrix(pattern.get(), &m);
    cairo_pattern_set_filter(pattern.get(), static_cast<cairo_filter_t>(filter));
    // Pad so the edge pixels keep their full colour instead of fading into nothing.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(cr.get(), pattern.get());
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_paint(cr.get());
    cr.reset();
    cairo_surface_flush(s.get());
    found->surface = std::move(s);
    ++stats_.scaleConversions;
    return found->surface.get();
}

void SurfaceCache::EndFrame() {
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
        ++it;
    }
    ++frame_;
}

}  // namespace zd::render_internal
