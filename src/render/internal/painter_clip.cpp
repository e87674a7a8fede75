// Masked groups: PushClip / PopClip, and laying down kept groups.
#include <algorithm>
#include <cmath>

#include "render/internal/painter.h"

namespace zd::render_internal {

void Painter::MatchClips(const DrawList& list) {
    popOf_.assign(list.size(), -1);
    std::vector<int> open;
    for (size_t i = 0; i < list.size(); ++i) {
        if (std::holds_alternative<PushClipCommand>(list[i])) {
            open.push_back(static_cast<int>(i));
        } else if (std::holds_alternative<PopClipCommand>(list[i]) && !open.empty()) {
            popOf_[open.back()] = static_cast<int>(i);
            open.pop_back();
        }
    }
}

size_t Painter::PushClip(const DrawList& list, size_t i) {
    const auto& c = std::get<PushClipCommand>(list[i]);
    Clip clip;
    clip.pathLength = clipPath_.size();
    // What the clips around a group are decides how it is cut, so they are part of its signature.
    AppendSignature(clipPath_, list[i], false);
    cairo_save(cr_);
    const float alpha = Clamp01(c.alpha);
    cairo_surface_t* mask = c.mask ? cache_.Base(c.mask) : nullptr;
    // An empty mask texture has no alpha to show anything through.
    const bool visible = Usable(c.transform, c.rect) && alpha > 0 && (mask || !c.mask);
    const Affine& m = c.transform;
    const Rect& r = c.rect;
    Placement p;
    const Fit fit = visible && mask ? Place(c.mask, kNoTint, m, r, &p) : Fit::Resample;

    if (!visible || fit == Fit::Nothing) {
        cairo_rectangle(cr_, 0, 0, 0, 0);
        cairo_clip(cr_);
    } else if (!mask) {
        const cairo_matrix_t cm = ToCairo(m);
        cairo_set_matrix(cr_, &cm);
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);
        cairo_identity_matrix(cr_);
    } else if (fit == Fit::Placed) {
        // A still mask: a cached copy at whole pixels, so the mask is not resampled every frame.
        cairo_rectangle(cr_, p.x, p.y, cairo_image_surface_get_width(p.surface),
                        cairo_image_surface_get_height(p.surface));
        cairo_clip(cr_);
        cairo_matrix_init_translate(&clip.maskMatrix, p.x, p.y);
        clip.mask.reset(cairo_surface_reference(p.surface));
    } else {
        // Clip to the mask's bounding box first: the group is only as large as the clip.
        const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                                    m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vector2& q : corners) {
            minX = std::min(minX, q.x), maxX = std::max(maxX, q.x);
            minY = std::min(minY, q.y), maxY = std::max(maxY, q.y);
        }
        cairo_rectangle(cr_, std::floor(minX), std::floor(minY), std::ceil(maxX) - std::floor(minX),
                        std::ceil(maxY) - std::floor(minY));
        cairo_clip(cr_);
        clip.maskMatrix = ToCairo(m);
        cairo_matrix_translate(&clip.maskMatrix, r.x, r.y);
        cairo_matrix_scale(&clip.maskMatrix, r.width / static_cast<float>(c.mask->width()),
                           r.height / static_cast<float>(c.mask->height()));
        clip.mask.reset(cairo_surface_reference(mask));
        clip.filter = FilterFor(*c.mask);
    }

    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    const bool empty = x2 <= x1 || y2 <= y1;
    if (empty || !(clip.mask || alpha < 1)) {
        // Nothing inside can show, or a plain rectangle clip that needs no group.
        if (empty) clip.mask.reset();
        clips_.push_back(std::move(clip));
        return i + 1;
    }

    if (const int pop = popOf_[i]; pop > 0) {
        signature_ = clipPath_;
        signature_ += '|';
        for (int k = static_cast<int>(i) + 1; k < pop; ++k) AppendSignature(signature_, list[k]);
        GroupCache::Entry* entry = nullptr;
        switch (groups_.Find(signature_, &entry)) {
            case GroupCache::Seen::Kept:
                cairo_reset_clip(cr_);  // the kept result is already cut by these clips
                cairo_set_source_surface(cr_, entry->surface.get(), 0, 0);
                cairo_paint_with_alpha(cr_, alpha);
                cairo_restore(cr_);
                clipPath_.resize(clip.pathLength);
                ++groupReuses_;
                return static_cast<size_t>(pop) + 1;
            case GroupCache::Seen::Still:
                clip.keep = entry;
                break;
            case GroupCache::Seen::New:
                break;
        }
    }
    cairo_push_group(cr_);
    clip.group = true;
    clip.alpha = alpha;
    clips_.push_back(std::move(clip));
    return i + 1;
}

void Painter::PopClip() {
    if (clips_.empty()) {
        ++faults_.strayPops;
        return;
    }
    Clip clip = std::move(clips_.back());
    clips_.pop_back();
    clipPath_.resize(clip.pathLength);
    if (!clip.group) {
        cairo_restore(cr_);
        return;
    }
    // What was drawn into the group is already cut by the clips around it. Laying the group down
    // (and cutting it by its mask) under those clips again would take their anti-aliased edges
    // twice, so both happen unclipped; the group's own size bounds them.
    if (clip.mask && !clip.keep && clip.alpha >= 1) {
        cairo_pop_group_to_source(cr_);
        cairo_reset_clip(cr_);
        cairo_set_matrix(cr_, &clip.maskMatrix);
        PatternPtr mask(cairo_pattern_create_for_surface(clip.mask.get()));
        cairo_pattern_set_filter(mask.get(), clip.filter);
        cairo_mask(cr_, mask.get());
        cairo_restore(cr_);
        return;
    }
    // Cut the group by its mask in place (with the alpha too unless the group is kept, which
    // holds it before its alpha), then lay it down once.
    if (clip.mask) {
        PatternPtr mask(cairo_pattern_create_for_surface(clip.mask.get()));
        cairo_pattern_set_filter(mask.get(), clip.filter);
        cairo_reset_clip(cr_);
        cairo_set_matrix(cr_, &clip.maskMatrix);
        cairo_set_source(cr_, mask.get());
        cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
        cairo_paint_with_alpha(cr_, clip.keep ? 1 : clip.alpha);
    }
    PatternPtr group(cairo_pop_group(cr_));
    cairo_surface_t* surface = nullptr;
    if (clip.keep && cairo_pattern_get_surface(group.get(), &surface) == CAIRO_STATUS_SUCCESS)
        clip.keep->surface.reset(cairo_surface_reference(surface));
    cairo_reset_clip(cr_);
    cairo_set_source(cr_, group.get());
    cairo_paint_with_alpha(cr_, clip.keep || !clip.mask ? clip.alpha : 1);
    cairo_restore(cr_);
}

}  // namespace zd::render_internal
