// Masked groups: PushClip / PopClip, and laying down kept groups.
#include <algorithm>
#include <cmath>

#include "render/internal/damage.h"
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

size_t Painter::ResolveClip(const DrawList& list, size_t i, const PixelBox& outer, std::string& look) {
    const auto& c = std::get<PushClipCommand>(list[i]);
    ClipPlan& plan = prepared_[i].clip;
    plan = {};
    OpenClip open;
    open.pathLength = clipPath_.size();
    // What the clips around a group are decides how it is cut, so they are part of its signature.
    AppendSignature(clipPath_, list[i], false);
    AppendSignature(look, list[i]);
    const float alpha = Clamp01(c.alpha);
    cairo_surface_t* mask = c.mask ? cache_.Base(c.mask) : nullptr;
    // An empty mask texture has no alpha to show anything through.
    const bool visible = Usable(c.transform, c.rect) && alpha > 0 && (mask || !c.mask);
    const Affine& m = c.transform;
    const Rect& r = c.rect;
    Placement p;
    const Fit fit = visible && mask ? Place(c.mask, kNoTint, m, r, &p) : Fit::Resample;

    PixelBox box;
    if (!visible || fit == Fit::Nothing) {
        plan.kind = ClipPlan::Kind::Empty;
    } else if (!mask) {
        plan.kind = ClipPlan::Kind::Rect;
        box = BoundsOf(m, r.x, r.y, r.x + r.width, r.y + r.height, 1);
    } else if (fit == Fit::Placed) {
        // A still mask: a cached copy at whole pixels, so the mask is not resampled every frame.
        plan.kind = ClipPlan::Kind::PlacedMask;
        plan.cut = box = {p.x, p.y, cairo_image_surface_get_width(p.surface),
                          cairo_image_surface_get_height(p.surface)};
        cairo_matrix_init_translate(&plan.maskMatrix, p.x, p.y);
        plan.mask.reset(cairo_surface_reference(p.surface));
    } else {
        // Clip to the mask's bounding box first: the group is only as large as the clip.
        plan.kind = ClipPlan::Kind::ResampledMask;
        plan.cut = box = BoundsOf(m, r.x, r.y, r.x + r.width, r.y + r.height, 0);
        plan.maskMatrix = ToCairo(m);
        cairo_matrix_translate(&plan.maskMatrix, r.x, r.y);
        cairo_matrix_scale(&plan.maskMatrix, r.width / static_cast<float>(c.mask->width()),
                           r.height / static_cast<float>(c.mask->height()));
        plan.mask.reset(cairo_surface_reference(mask));
        plan.filter = FilterFor(*c.mask);
    }
    plan.alpha = alpha;
    open.box = prepared_[i].box = Intersect(box, outer);
    look.push_back(static_cast<char>(plan.kind));
    look.append(reinterpret_cast<const char*>(&plan.cut), sizeof(plan.cut));

    // A plain clip cuts by an anti-aliased path unless it lies on whole pixels.
    prepared_[i].whole = plan.kind == ClipPlan::Kind::Rect && !OnWholePixels(m, r);
    if (open.box.empty() || !(plan.mask || alpha < 1)) {
        // Nothing inside can show, or a plain rectangle clip that needs no group.
        if (open.box.empty()) plan.mask.reset();
        open_.push_back(open);
        return i + 1;
    }
    plan.group = true;
    // A group drawn afresh may be kept for later frames: never draw one in part.
    prepared_[i].whole = true;
    if (const int pop = popOf_[i]; pop > 0) {
        signature_ = clipPath_;
        signature_ += '|';
        for (int k = static_cast<int>(i) + 1; k < pop; ++k) AppendSignature(signature_, list[k]);
        plan.seen = groups_.Find(signature_, &plan.entry);
        look.push_back(static_cast<char>(plan.seen));
        if (plan.seen == GroupCache::Seen::Kept) {
            prepared_[i].whole = false;  // laid down in one paint, exact under any clip
            look += signature_;
            clipPath_.resize(open.pathLength);
            ++groupReuses_;
            return static_cast<size_t>(pop) + 1;
        }
    }
    open_.push_back(open);
    return i + 1;
}

size_t Painter::PushClip(const DrawList& list, size_t i) {
    const Prepared& r = prepared_[i];
    const ClipPlan& plan = r.clip;
    Clip clip;
    cairo_save(cr_);
    switch (plan.kind) {
        case ClipPlan::Kind::Empty:
            cairo_rectangle(cr_, 0, 0, 0, 0);
            cairo_clip(cr_);
            break;
        case ClipPlan::Kind::Rect: {
            const auto& c = std::get<PushClipCommand>(list[i]);
            const cairo_matrix_t cm = ToCairo(c.transform);
            cairo_set_matrix(cr_, &cm);
            cairo_rectangle(cr_, c.rect.x, c.rect.y, c.rect.width, c.rect.height);
            cairo_clip(cr_);
            cairo_identity_matrix(cr_);
            break;
        }
        case ClipPlan::Kind::PlacedMask:
        case ClipPlan::Kind::ResampledMask:
            cairo_rectangle(cr_, plan.cut.x, plan.cut.y, plan.cut.width, plan.cut.height);
            cairo_clip(cr_);
            break;
    }
    if (!plan.group) {
        clips_.push_back(std::move(clip));
        return i + 1;
    }
    if (plan.seen == GroupCache::Seen::Kept) {
        ResetClip();  // the kept result is already cut by these clips
        cairo_set_source_surface(cr_, plan.entry->surface.get(), 0, 0);
        cairo_paint_with_alpha(cr_, plan.alpha);
        cairo_restore(cr_);
        return static_cast<size_t>(popOf_[i]) + 1;
    }
    clip.mask.reset(plan.mask ? cairo_surface_reference(plan.mask.get()) : nullptr);
    clip.maskMatrix = plan.maskMatrix;
    clip.filter = plan.filter;
    clip.keep = plan.seen == GroupCache::Seen::Still ? plan.entry : nullptr;
    cairo_push_group(cr_);
    clip.group = true;
    clip.alpha = plan.alpha;
    clips_.push_back(std::move(clip));
    return i + 1;
}

void Painter::PopClip() {
    if (clips_.empty()) return;  // a stray pop, counted by Resolve
    Clip clip = std::move(clips_.back());
    clips_.pop_back();
    if (!clip.group) {
        cairo_restore(cr_);
        return;
    }
    // What was drawn into the group is already cut by the clips around it. Laying the group down
    // (and cutting it by its mask) under those clips again would take their anti-aliased edges
    // twice, so both happen cut only by the area being drawn; the group's own size bounds them.
    if (clip.mask && !clip.keep && clip.alpha >= 1) {
        cairo_pop_group_to_source(cr_);
        ResetClip();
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
        ResetClip();
        cairo_set_matrix(cr_, &clip.maskMatrix);
        cairo_set_source(cr_, mask.get());
        cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
        cairo_paint_with_alpha(cr_, clip.keep ? 1 : clip.alpha);
    }
    PatternPtr group(cairo_pop_group(cr_));
    cairo_surface_t* surface = nullptr;
    if (clip.keep && cairo_pattern_get_surface(group.get(), &surface) == CAIRO_STATUS_SUCCESS)
        clip.keep->surface.reset(cairo_surface_reference(surface));
    ResetClip();
    cairo_set_source(cr_, group.get());
    cairo_paint_with_alpha(cr_, clip.keep || !clip.mask ? clip.alpha : 1);
    cairo_restore(cr_);
}

}  // namespace zd::render_internal
