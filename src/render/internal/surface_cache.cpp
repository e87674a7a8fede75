#include "render/internal/surface_cache.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/log.h"
#include "render/internal/faded_copy.h"
#include "render/internal/pixel_convert.h"
#include "render/internal/pixel_coverage.h"

namespace zd::render_internal {
namespace {

// A copy unused for this many frames is dropped. Long enough for a looping tween (a breathing
// logo, a pulsing hint) to come back to the sizes it had, three seconds at 60 frames a second.
constexpr uint64_t kSurfaceKeepFrames = 180;
// Copies and candidates per texture (tints, sizes, turns: the same gem may sit on every nail at its
// own angle, a sparkle changes tint and size over its life); past this the least recently used
// one goes first.
constexpr size_t kMaxVariants = 1024;
// Copies and dead textures are swept out every this many frames.
constexpr uint64_t kSweepFrames = 8;
// Memory all copies together (converted pictures and their tinted, resized and turned copies) may
// keep after a sweep; the least recently used go first.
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
    e.lastFrame = frame_;
    if (e.base && e.version == texture->version()) return &e;

    // A picture painted a few rows at a time has only those rows converted again, as long as it
    // keeps its format (an opaque one stays opaque).
    int first = 0, end = 0;
    if (e.base && texture->ChangedRowsSince(e.version, &first, &end) && end - first < texture->height() &&
        (cairo_image_surface_get_format(e.base.get()) == CAIRO_FORMAT_ARGB32 ||
         RowsAreOpaque(*texture, first, end))) {
        ConvertTexture(*texture, e.base.get(), first, end);
        ++stats_.rowConversions;
        // The texture counts rows from the bottom, the surface from the top.
        CoverRows(e.base.get(), texture->height() - end, texture->height() - first);
    } else {
        if (!Convert(e, texture)) return nullptr;
        ForgetCoverage(e.base.get());
    }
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
    // A picture straight from its file is kept once, here: its own pixels are read again if
    // anything needs them.
    texture->ReleasePixels();
    return true;
}

size_t SurfaceCache::KeyHash::operator()(const VariantKey& k) const {
    uint32_t bits[4];
    std::memcpy(bits, k.lin, sizeof bits);
    uint64_t h = k.tint;
    for (uint64_t v : {uint64_t(k.filter), uint64_t(uint32_t(k.width)), uint64_t(uint32_t(k.height)),
                       uint64_t(bits[0]), uint64_t(bits[1]), uint64_t(bits[2]), uint64_t(bits[3])})
        h = (h ^ v) * 0x100000001b3ull;
    return static_cast<size_t>(h ^ (h >> 29));
}

SurfaceCache::Variant& SurfaceCache::AddVariant(Entry& e, const VariantKey& key) {
    if (e.variants.size() >= kMaxVariants) {
        auto oldest = std::min_element(
            e.variants.begin(), e.variants.end(),
            [](const auto& a, const auto& b) { return a.second.lastFrame < b.second.lastFrame; });
        e.variants.erase(oldest);
    }
    return e.variants[key];
}

cairo_surface_t* SurfaceCache::Base(const TexturePtr& texture) {
    Entry* e = Fresh(texture);
    return e ? e->base.get() : nullptr;
}

cairo_surface_t* SurfaceCache::Tinted(const TexturePtr& texture, uint32_t tint) {
    Entry* e = Fresh(texture);
    return e ? TintedIn(*e, tint) : nullptr;
}

cairo_surface_t* SurfaceCache::TintedIn(Entry& e, uint32_t tint) {
    if (tint == kNoTint) return e.base.get();
    VariantKey key;
    key.tint = tint;
    if (auto it = e.variants.find(key); it != e.variants.end() && it->second.surface) {
        it->second.lastFrame = frame_;
        return it->second.surface.get();
    }
    SurfacePtr copy = TintSurface(e.base.get(), tint);
    if (!copy) return e.base.get();
    ++stats_.tintConversions;
    Variant& v = AddVariant(e, key);
    v.surface = std::move(copy);
    v.lastFrame = frame_;
    return v.surface.get();
}

SurfaceCache::Variant* SurfaceCache::StillVariant(Entry& e, const VariantKey& key, int pixels) {
    if (auto it = e.variants.find(key); it != e.variants.end()) {
        Variant& v = it->second;
        // A copy costs as much as drawing the picture resampled once, so it is made only for a
        // size seen three frames in a row (or twice in one frame), or one that comes back after
        // a while: a tween passing through a size once would make copies it barely uses, while a
        // looping one shows the same sizes again every cycle.
        const bool sameFrame = v.lastFrame == frame_;
        const bool cameBack = v.lastFrame + 1 < frame_;
        if (!sameFrame) v.streak = v.lastFrame + 1 == frame_ ? v.streak + 1 : 0;
        v.lastFrame = frame_;
        return v.surface || sameFrame || cameBack || v.streak >= 2 || pixels <= kSmallCopyPixels ? &v
                                                                                                 : nullptr;
    }
    Variant& v = AddVariant(e, key);
    v.lastFrame = frame_;
    return pixels <= kSmallCopyPixels ? &v : nullptr;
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
    Entry* fresh = Fresh(texture);
    cairo_surface_t* source = fresh ? TintedIn(*fresh, tint) : nullptr;
    if (!source) return nullptr;
    Entry& e = *fresh;
    VariantKey key;
    key.tint = tint;
    key.filter = FilterFor(*texture);
    key.width = w;
    key.height = h;
    Variant* v = StillVariant(e, key, w * h);
    if (!v) return nullptr;
    if (!v->surface) {
        cairo_matrix_t m;
        cairo_matrix_init_scale(&m, double(w) / texture->width(), double(h) / texture->height());
        // Pad so the edge pixels keep their full colour instead of fading into nothing.
        v->surface = Resample(source, cairo_image_surface_get_format(source), w, h, m,
                              static_cast<cairo_filter_t>(key.filter), CAIRO_EXTEND_PAD);
    }
    return v->surface.get();
}

cairo_surface_t* SurfaceCache::Transformed(const TexturePtr& texture, uint32_t tint, const float lin[4],
                                           int* originX, int* originY) {
    Entry* fresh = Fresh(texture);
    cairo_surface_t* source = fresh ? TintedIn(*fresh, tint) : nullptr;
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

    Entry& e = *fresh;
    VariantKey key;
    key.tint = tint;
    key.filter = FilterFor(*texture);
    std::copy(lin, lin + 4, key.lin);
    Variant* v = StillVariant(e, key, w * h);
    if (!v) return nullptr;
    if (!v->surface) {
        cairo_matrix_t m;
        cairo_matrix_init(&m, lin[0], lin[1], lin[2], lin[3], -x0, -y0);
        // No padding: outside the picture the copy stays transparent, and its turned edges fade
        // over one texel as they do when the picture is drawn turned directly.
        v->surface = Resample(source, CAIRO_FORMAT_ARGB32, w, h, m, static_cast<cairo_filter_t>(key.filter),
                              CAIRO_EXTEND_NONE);
        v->originX = -x0;
        v->originY = -y0;
    }
    *originX = v->originX;
    *originY = v->originY;
    return v->surface.get();
}

void SurfaceCache::EndFrame() {
    // Sweeping every copy of every texture costs more than the memory it frees a few frames sooner;
    // a dead texture goes at once.
    const bool sweep = frame_ % kSweepFrames == 0;
    size_t copyBytes = 0;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.owner.expired()) {
            it = entries_.erase(it);
            continue;
        }
        if (sweep) {
            auto& vs = it->second.variants;
            // Candidates are kept as long as copies, to see a size come back.
            std::erase_if(vs, [&](const auto& kv) {
                const Variant& v = kv.second;
                return v.lastFrame + kSurfaceKeepFrames < frame_ || (!v.surface && v.lastFrame == 0);
            });
            copyBytes += BaseBytes(it->second);
            for (const auto& [key, v] : vs) copyBytes += Bytes(v);
        }
        ++it;
    }
    if (sweep && copyBytes > kCopyBudgetBytes) TrimCopies(copyBytes - kCopyBudgetBytes);
    ++frame_;
}

bool SurfaceCache::Holds(const Texture& texture) const {
    auto it = entries_.find(texture.uid());
    return it != entries_.end() && it->second.base && it->second.version == texture.version();
}

void SurfaceCache::DropUnused(uint64_t frames) {
    const auto unused = [&](uint64_t last) { return last + frames < frame_; };
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (unused(it->second.lastFrame)) {
            it = entries_.erase(it);
            continue;
        }
        std::erase_if(it->second.variants, [&](const auto& v) { return unused(v.second.lastFrame); });
        ++it;
    }
}

size_t SurfaceCache::Bytes(const Variant& v) {
    if (!v.surface) return 0;
    return size_t(cairo_image_surface_get_stride(v.surface.get())) *
           cairo_image_surface_get_height(v.surface.get());
}

size_t SurfaceCache::BaseBytes(const Entry& e) {
    if (!e.base) return 0;
    return size_t(cairo_image_surface_get_stride(e.base.get())) *
           cairo_image_surface_get_height(e.base.get());
}

size_t SurfaceCache::KeptBytes() const {
    size_t n = 0;
    for (const auto& [uid, e] : entries_) {
        n += BaseBytes(e);
        for (const auto& [key, v] : e.variants) n += Bytes(v);
    }
    return n;
}

void SurfaceCache::TrimCopies(size_t excess) {
    // A converted picture goes with its copies (they are made from it); one drawn in this frame
    // stays, or a screen larger than the budget would convert its pictures again every frame.
    struct Ref {
        uint64_t lastFrame;
        uint64_t uid;
        Variant* v;  // null: the converted picture itself
    };
    std::vector<Ref> refs;
    for (auto& [uid, e] : entries_) {
        if (e.base && e.lastFrame < frame_) refs.push_back({e.lastFrame, uid, nullptr});
        for (auto& [key, v] : e.variants)
            if (v.surface) refs.push_back({v.lastFrame, uid, &v});
    }
    // Copies before the pictures they were made from, among the same frame's.
    std::sort(refs.begin(), refs.end(), [](const Ref& a, const Ref& b) {
        return a.lastFrame != b.lastFrame ? a.lastFrame < b.lastFrame : (a.v != nullptr) > (b.v != nullptr);
    });
    std::vector<uint64_t> dropped;
    for (const Ref& r : refs) {
        if (excess == 0) break;
        if (std::find(dropped.begin(), dropped.end(), r.uid) != dropped.end()) continue;
        if (r.v) {
            const size_t b = Bytes(*r.v);
            r.v->surface.reset();
            r.v->lastFrame = 0;  // dropped with the candidates next frame
            excess -= std::min(excess, b);
            continue;
        }
        Entry& e = entries_[r.uid];
        size_t b = BaseBytes(e);
        for (const auto& [key, v] : e.variants) b += Bytes(v);
        excess -= std::min(excess, b);
        dropped.push_back(r.uid);
    }
    for (uint64_t uid : dropped) entries_.erase(uid);
}

}  // namespace zd::render_internal
