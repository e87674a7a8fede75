// Deciding a frame before drawing it: what each command looks like, where it may touch the frame,
// and which groups are laid down from their kept results.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "render/internal/damage.h"
#include "render/internal/faded_copy.h"
#include "render/internal/painter.h"

namespace zd::render_internal {

// A turned or skewed matrix fails at once, so the tests below need only the scale and offset. With
// xx = 2 and x0 = 0, a left edge at 10.5 lands on 21 and passes; one at 10.25 lands on 20.5 and
// fails.
bool OnWholePixels(const Affine& m, const Rect& r) {
    if (!m.IsAxisAligned()) return false;
    const float xs[2] = {m.xx * r.x + m.x0, m.xx * (r.x + r.width) + m.x0};
    const float ys[2] = {m.yy * r.y + m.y0, m.yy * (r.y + r.height) + m.y0};
    // Written as a negated comparison so that a NaN edge fails too; huge values are refused before
    // rounding is asked about.
    for (float v : {xs[0], xs[1], ys[0], ys[1]})
        if (!(std::fabs(v) < 1e6f) || v != std::round(v)) return false;
    return true;
}

namespace {

PixelBox Grow(const PixelBox& b, int by) {
    return {b.x - by, b.y - by, b.width + 2 * by, b.height + 2 * by};
}

}  // namespace

// Walks the list once, keeping three things in step: `open_` (the clips around the current
// command), `context` (their looks) and `clipPath_` (their signatures). Opening a clip lengthens
// both strings and its pop cuts them back to the lengths stored in its OpenClip, so a command's
// look changes whenever a clip around it does.
FrameFaults Painter::Resolve(const DrawList& list, int w, int h, std::vector<std::string>& looks,
                             std::vector<PixelBox>& boxes) {
    faults_ = {};
    clipPath_.clear();
    open_.clear();
    // Must come before the walk: ResolveClip reads `popOf_` to sign a group's contents and to find
    // where to go on after a kept one.
    MatchClips(list);
    prepared_.clear();
    // Clearing first drops the surfaces held for the previous frame and starts each command from
    // defaults, with an empty box and `whole` false.
    prepared_.resize(list.size());
    looks.resize(list.size());
    boxes.assign(list.size(), {});

    holeFound_ = false;
    const auto* first = list.empty() ? nullptr : std::get_if<ImageCommand>(&list[0]);
    covered_ = first && CoversFrame(*first, w, h);

    const PixelBox frame{0, 0, w, h};
    std::string context;  // the looks of the clips around the current command
    for (size_t i = 0; i < list.size();) {
        const DrawCommand& c = list[i];
        std::string& look = looks[i];
        look.assign(context);
        // A clip's box was already cut by the one outside it when it was opened, so the innermost
        // box alone stands for them all.
        const PixelBox outer = open_.empty() ? frame : open_.back().box;
        if (std::holds_alternative<PushClipCommand>(c)) {
            const size_t next = ResolveClip(list, i, outer, look);
            boxes[i] = prepared_[i].box;
            // Only an opened clip gives i + 1, and it has pushed its entry onto `open_`. A kept
            // group returns the index after its pop, which is at least i + 2, and pushes nothing.
            if (next == i + 1) {
                // The old length has to be stored before `context` is replaced; the pop cuts back
                // to it. This works because `look` began as a copy of `context`.
                open_.back().lookLength = context.size();
                context = look;
            } else {
                // Laid down from its kept result: the group's look stands for what it holds.
                for (size_t k = i + 1; k < next; ++k) looks[k].clear();
            }
            i = next;
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(c)) {
            if (open_.empty()) {
                ++faults_.strayPops;
            } else {
                context.resize(open_.back().lookLength);
                clipPath_.resize(open_.back().pathLength);
                open_.pop_back();
            }
            look.push_back('P');
            ++i;
            continue;
        }
        Prepared& r = prepared_[i];
        const PixelBox box = ResolveDraw(c, r);
        // A command that shows nothing keeps its empty box, which WholeItems passes over.
        if (r.show) boxes[i] = r.box = Intersect(box, outer);
        AppendSignature(look, c);
        AppendLook(look, r);
        ++i;
    }
    faults_.openClips = static_cast<int>(open_.size());
    return faults_;
}

void Painter::AppendLook(std::string& look, const Prepared& r) const {
    AppendBytes(look, r.show);
    AppendBytes(look, r.fit);
    // Only a placed picture has a position worth recording; for the other fits the signature,
    // `show` and `fit` are enough.
    if (r.fit != Fit::Placed) return;
    AppendBytes(look, r.p.x), AppendBytes(look, r.p.y), AppendBytes(look, r.p.shiftX),
        AppendBytes(look, r.p.shiftY);
    // FadedCopy may give nothing, so the same command can be drawn with or without a faded copy
    // from one frame to the next; the look has to tell the two apart.
    AppendBytes(look, r.faded != nullptr);
}

// Fills in `show` and `whole` and returns the box before clipping. Clip commands never arrive
// here, since Resolve handles them first.
PixelBox Painter::ResolveDraw(const DrawCommand& command, Prepared& r) {
    if (const auto* c = std::get_if<ImageCommand>(&command)) {
        if (!r.done) Prepare(*c, r);
        r.show = r.fit != Fit::Nothing;
        // Placed pictures are laid down as whole-pixel copies, exact under any clip. Resampled ones
        // are not: pixman steps through the source from where each clipped span starts, and fill
        // shapes are cut by anti-aliased paths.
        r.whole = !r.shape.all || r.fit == Fit::Resample;
        if (r.fit == Fit::Placed) {
            if (r.shape.all && r.alpha < 1)
                if (cairo_surface_t* f = FadedCopy(r.p.surface, r.alpha, cache_.frame()))
                    r.faded.reset(cairo_surface_reference(f));
            // Only its inked pixels can change the frame (a logo's empty margins cannot).
            const PixelBox ink = CoverageOf(r.p.surface).ink;
            if (ink.empty()) return {};
            // Ink is measured in the surface's own pixels, so the placement is added. Placed at
            // (100, 40) with ink {8, 4, 50, 20}, the box is {107, 43, 52, 22} including the
            // one-pixel margin.
            return Grow({r.p.x + ink.x, r.p.y + ink.y, ink.width, ink.height}, 1);
        }
        if (r.fit != Fit::Resample) return {};
        const Rect& q = c->rect;
        // A turned picture fades out over one texel past its edges.
        const float tx = c->transform.IsAxisAligned() ? 0 : q.width / static_cast<float>(c->texture->width());
        const float ty =
            c->transform.IsAxisAligned() ? 0 : q.height / static_cast<float>(c->texture->height());
        return BoundsOf(c->transform, q.x - tx, q.y - ty, q.x + q.width + tx, q.y + q.height + ty, 2);
    }
    if (const auto* c = std::get_if<RectCommand>(&command)) {
        r.show = Usable(c->transform, c->rect) && Clamp01(c->alpha * c->color.a) > 0;
        const Rect& q = c->rect;
        r.whole = !OnWholePixels(c->transform, q);
        return r.show ? BoundsOf(c->transform, q.x, q.y, q.x + q.width, q.y + q.height, 1) : PixelBox{};
    }
    if (const auto* c = std::get_if<TextCommand>(&command)) {
        const PixelBox b = TextBox(*c);
        r.show = !b.empty();
        r.whole = true;  // glyph edges are anti-aliased too
        return b;
    }
    return {};
}

// Returns an empty box for a label that draws nothing. The finite check precedes the alpha check,
// so an invisible label with a bad transform still counts as a fault; an empty text never does.
PixelBox Painter::TextBox(const TextCommand& c) {
    if (c.text.empty()) return {};
    if (!c.transform.IsFinite() || !std::isfinite(c.width) || !std::isfinite(c.height) ||
        !std::isfinite(c.size)) {
        ++faults_.badTransforms;
        return {};
    }
    const float alpha = Clamp01(c.alpha * c.color.a);
    if (alpha <= 0 || !(std::fabs(c.transform.Determinant()) > 1e-10f)) return {};
    const Affine& m = c.transform;
    // The longer of the lengths that a unit step in x and in y has on screen, so rotation alone
    // does not change it. Scales of 3 and 2 give 3, and a size of 20 is then judged as 60 pixels.
    const float stretch = std::sqrt(std::max(m.xx * m.xx + m.yx * m.yx, m.xy * m.xy + m.yy * m.yy));
    // Negated so that a NaN or infinite product is refused as well.
    if (!(c.size * stretch <= kMaxTextPixels)) {
        ++faults_.hugeText;
        return {};
    }
    const bool wrap = c.wrap && c.width > 0;
    float w = 0, h = 0;
    PangoLayout* layout = text_.Get({c.text, c.font, c.size, wrap ? c.width : 0, c.alignH}, &w, &h);
    if (!layout) return {};
    double x = 0, y = 0;
    TextOrigin(c, wrap, w, h, &x, &y);
    PangoRectangle ink, logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    // Ink may overhang the logical box, as slanted glyphs do, and the logical box may exceed the
    // ink, so the union of both is taken. Both are relative to the layout's origin.
    const float x0 = static_cast<float>(x) + static_cast<float>(std::min(ink.x, logical.x));
    const float y0 = static_cast<float>(y) + static_cast<float>(std::min(ink.y, logical.y));
    const float x1 =
        static_cast<float>(x) + static_cast<float>(std::max(ink.x + ink.width, logical.x + logical.width));
    const float y1 =
        static_cast<float>(y) + static_cast<float>(std::max(ink.y + ink.height, logical.y + logical.height));
    return BoundsOf(m, x0 - 1, y0 - 1, x1 + 1, y1 + 1, 2);
}

// Repeats until a whole pass adds nothing, because a box added for one command may touch another
// that was passed earlier.
bool Painter::WholeItems(std::vector<PixelBox>& area) const {
    bool any = false;
    for (bool grown = !area.empty(); grown;) {
        grown = false;
        for (const Prepared& r : prepared_) {
            if (!r.whole || r.box.empty()) continue;
            bool touches = false, inside = false;
            for (const PixelBox& a : area) {
                const PixelBox cut = Intersect(a, r.box);
                touches = touches || !cut.empty();
                // The box must fit inside a single area box; being covered by two together does
                // not count. With area {0, 0, 10, 10} and a command at {5, 5, 10, 10} the cut is 5
                // x 5, so the command's whole box is added.
                inside = inside || (cut.width == r.box.width && cut.height == r.box.height);
            }
            if (!touches || inside) continue;
            area.push_back(r.box);
            MergeBoxes(area, area.size());
            grown = any = true;
        }
    }
    return any;
}

PixelBox Painter::FindHole(const DrawList& list, int w, int h) {
    PixelBox best;
    int depth = 0;
    for (size_t i = 1; i < list.size(); ++i) {
        if (std::holds_alternative<PushClipCommand>(list[i])) ++depth;
        // Stray pops are ignored as in Resolve, so the depth never falls below zero.
        if (std::holds_alternative<PopClipCommand>(list[i])) depth = std::max(0, depth - 1);
        const auto* c = std::get_if<ImageCommand>(&list[i]);
        // A clip could cut the picture, so nothing inside one is trusted to cover what lies
        // behind.
        if (!c || depth > 0) continue;
        Prepared& pre = prepared_[i];
        if (!pre.done) Prepare(*c, pre);
        if (pre.fit != Fit::Placed || pre.alpha < 1 || !pre.shape.all) continue;
        const Coverage cov = CoverageOf(pre.p.surface);
        // RGB24 surfaces carry no alpha, so their ink box serves as the opaque one.
        const PixelBox box =
            cairo_image_surface_get_format(pre.p.surface) == CAIRO_FORMAT_RGB24 ? cov.ink : cov.opaque;
        if (box.empty()) continue;
        // In frame pixels, cut to the frame.
        const int x0 = std::max(0, pre.p.x + box.x), y0 = std::max(0, pre.p.y + box.y);
        const int x1 = std::min(w, pre.p.x + box.x + box.width),
                  y1 = std::min(h, pre.p.y + box.y + box.height);
        // Both sides are tested before multiplying: two negative extents, from a picture off the
        // frame, would give a positive area.
        if (x1 > x0 && y1 > y0 && (x1 - x0) * (y1 - y0) > best.width * best.height)
            best = {x0, y0, x1 - x0, y1 - y0};
    }
    // A small hole saves less than the clip costs.
    return best.width * best.height >= 128 * 128 ? best : PixelBox{};
}

}  // namespace zd::render_internal
