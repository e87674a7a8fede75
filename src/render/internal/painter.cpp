#include "render/internal/painter.h"

#include <algorithm>
#include <cmath>

#include "render/fill_shape.h"
#include "render/internal/damage.h"
#include "render/internal/pixel_coverage.h"

namespace zd::render_internal {
namespace {

// Frame coordinates beyond this are not snapped (they would not fit an int, and draw nothing).
constexpr float kMaxSnap = 1e6f;

uint32_t PackTint(const Color& c) {
    const Color32 t = Color32::FromColor(c);
    return uint32_t(t.r) << 16 | uint32_t(t.g) << 8 | t.b;
}

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) && std::isfinite(r.height);
}

// The shown part of a fill, laid over the rectangle (x, y, w, h) of the current user space.
void ShapePath(cairo_t* cr, const FillShape& shape, double x, double y, double w, double h) {
    if (shape.all) {
        cairo_rectangle(cr, x, y, w, h);
        return;
    }
    for (size_t i = 0; i < shape.count; ++i)
        cairo_line_to(cr, x + shape.points[i].x * w, y + shape.points[i].y * h);
    cairo_close_path(cr);
}

// Fills the current path with the current source at `alpha`.
void FillWithAlpha(cairo_t* cr, float alpha) {
    if (alpha >= 1) {
        cairo_fill(cr);
        return;
    }
    cairo_save(cr);
    cairo_clip(cr);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

}  // namespace

void TextOrigin(const TextCommand& c, bool wrap, float w, float h, double* x, double* y) {
    *x = 0, *y = 0;
    if (!wrap) {
        if (c.alignH == TextAlignH::Centre) *x = (c.width - w) / 2;
        if (c.alignH == TextAlignH::Right) *x = c.width - w;
    }
    if (c.alignV == TextAlignV::Middle) *y = (c.height - h) / 2;
    if (c.alignV == TextAlignV::Bottom) *y = c.height - h;
}

bool Painter::InArea(const PixelBox& b) const {
    if (b.empty()) return false;
    for (const PixelBox& a : *area_)
        if (a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height)
            return true;
    return false;
}

void Painter::ResetClip() {
    cairo_matrix_t m;
    cairo_get_matrix(cr_, &m);
    cairo_identity_matrix(cr_);
    cairo_reset_clip(cr_);
    // A clip as large as the frame would only send cairo down slower paths.
    const PixelBox& a = (*area_)[0];
    if (area_->size() != 1 || a.x > 0 || a.y > 0 || a.x + a.width < frameW_ || a.y + a.height < frameH_) {
        for (const PixelBox& b : *area_) cairo_rectangle(cr_, b.x, b.y, b.width, b.height);
        cairo_clip(cr_);
    }
    cairo_set_matrix(cr_, &m);
}

void Painter::Draw(cairo_t* cr, const DrawList& list, Color background, int w, int h,
                   const std::vector<PixelBox>& area) {
    cr_ = cr;
    frameW_ = w, frameH_ = h;
    // One box at a time: cairo composites through a clip of several boxes another way than
    // through one, and the pixels would differ from a whole frame's.
    for (const PixelBox& box : area) {
        box_.assign(1, box);
        area_ = &box_;
        if (!DrawBoxPlaced(list, box)) DrawBox(list, background, w, h);
    }
    cr_ = nullptr;
    area_ = nullptr;
}

bool Painter::DrawBoxPlaced(const DrawList& list, const PixelBox& box) {
    if (!covered_ || list.empty()) return false;
    layers_.clear();
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawCommand& c = list[i];
        const Prepared& r = prepared_[i];
        if (std::holds_alternative<PushClipCommand>(c)) {
            if (Overlaps(r.box, box)) return false;
            const int pop = popOf_[i];
            if (pop < 0) break;
            i = static_cast<size_t>(pop);
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(c) || !r.show || !Overlaps(r.box, box)) continue;
        const auto* image = std::get_if<ImageCommand>(&c);
        if (!image || r.fit != Fit::Placed || !r.shape.all) return false;
        cairo_surface_t* s = r.alpha < 1 ? r.faded.get() : r.p.surface;
        if (!s) return false;
        cairo_surface_flush(s);
        PlacedLayer l;
        l.pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
        l.stride = cairo_image_surface_get_stride(s) / 4;
        l.x = r.p.x, l.y = r.p.y;
        l.opaque = cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
        const PixelBox ink = CoverageOf(s).ink;
        l.ink = Intersect({l.x + ink.x, l.y + ink.y, ink.width, ink.height}, box);
        // The bottom picture must fill the box: it is what the frame starts from.
        if (layers_.empty() &&
            (i != 0 || !l.opaque || l.ink.width != box.width || l.ink.height != box.height))
            return false;
        if (!l.ink.empty()) layers_.push_back(l);
    }
    if (layers_.empty()) return false;
    cairo_surface_t* target = cairo_get_target(cr_);
    cairo_surface_flush(target);
    BlendLayers(reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(target)),
                cairo_image_surface_get_stride(target) / 4, box, layers_);
    cairo_surface_mark_dirty_rectangle(target, box.x, box.y, box.width, box.height);
    ++placedBoxes_;
    return true;
}

void Painter::DrawBox(const DrawList& list, Color background, int w, int h) {
    clips_.clear();
    cairo_save(cr_);
    ResetClip();

    // Only boxes drawn through cairo use it, and most frames have none.
    if (!holeFound_) hole_ = FindHole(list, w, h), holeFound_ = true;
    const PixelBox& hole = hole_;
    size_t i = 0;
    if (!hole.empty()) {
        cairo_save(cr_);
        cairo_rectangle(cr_, 0, 0, w, h);
        cairo_rectangle(cr_, hole.x, hole.y, hole.width, hole.height);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_clip(cr_);
    }
    // A full-frame opaque picture first (the usual background) overwrites every pixel anyway.
    if (!covered_) {
        cairo_save(cr_);
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr_, Clamp01(background.r), Clamp01(background.g), Clamp01(background.b),
                              Clamp01(background.a));
        cairo_paint(cr_);
        cairo_restore(cr_);
    }
    if (!hole.empty()) {
        if (covered_) DrawCommandNow(list[i++], prepared_[0]);
        cairo_restore(cr_);
    }

    while (i < list.size()) {
        const DrawCommand& c = list[i];
        Prepared& r = prepared_[i];
        if (std::holds_alternative<PushClipCommand>(c)) {
            // Nothing inside a clip reaches past its box.
            if (!InArea(r.box)) {
                const int pop = popOf_[i];
                i = pop < 0 ? list.size() : static_cast<size_t>(pop) + 1;
                continue;
            }
            i = PushClip(list, i);
            continue;
        }
        if (std::holds_alternative<PopClipCommand>(c))
            PopClip();
        else if (r.show && InArea(r.box))
            DrawCommandNow(c, r);
        ++i;
    }
    while (!clips_.empty()) PopClip();
    cairo_restore(cr_);
}

void Painter::DrawCommandNow(const DrawCommand& command, Prepared& prepared) {
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, ImageCommand>)
                DrawImage(c, prepared);
            else if constexpr (std::is_same_v<T, TextCommand>)
                DrawText(c);
            else if constexpr (std::is_same_v<T, RectCommand>)
                DrawRect(c);
        },
        command);
}

bool Painter::Usable(const Affine& a, const Rect& r) {
    if (!a.IsFinite() || !Finite(r)) {
        ++faults_.badTransforms;
        return false;
    }
    // A zero scale (a tween starting from nothing) or an empty rectangle shows nothing.
    return r.width > 0 && r.height > 0 && std::fabs(a.Determinant()) > 1e-10f;
}

bool Painter::CoversFrame(const ImageCommand& c, int w, int h) {
    const Affine& m = c.transform;
    if (!c.texture || !ComputeFillShape(c.fill).all || !(c.alpha * c.tint.a >= 1)) return false;
    if (!m.IsFinite() || !Finite(c.rect) || !m.IsAxisAligned() || !(m.xx > 0 && m.yy > 0)) return false;
    const Rect& r = c.rect;
    if (m.xx * r.x + m.x0 > 0 || m.yy * r.y + m.y0 > 0) return false;
    if (m.xx * (r.x + r.width) + m.x0 < static_cast<float>(w) ||
        m.yy * (r.y + r.height) + m.y0 < static_cast<float>(h))
        return false;
    cairo_surface_t* s = cache_.Base(c.texture);
    return s && cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
}

Painter::Fit Painter::Place(const TexturePtr& t, uint32_t tint, const Affine& m, const Rect& r,
                            Placement* out) {
    const int texW = t->width(), texH = t->height();
    if (m.IsAxisAligned() && m.xx > 0 && m.yy > 0) {
        const float fx0 = m.xx * r.x + m.x0, fx1 = m.xx * (r.x + r.width) + m.x0;
        const float fy0 = m.yy * r.y + m.y0, fy1 = m.yy * (r.y + r.height) + m.y0;
        if (!(std::fabs(fx0) < kMaxSnap && std::fabs(fx1) < kMaxSnap && std::fabs(fy0) < kMaxSnap &&
              std::fabs(fy1) < kMaxSnap))
            return Fit::Resample;
        // Whole-pixel edges let pixman copy rows instead of resampling every pixel.
        const int x0 = static_cast<int>(std::lround(fx0)), x1 = static_cast<int>(std::lround(fx1));
        const int y0 = static_cast<int>(std::lround(fy0)), y1 = static_cast<int>(std::lround(fy1));
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) return Fit::Nothing;
        out->surface = (w == texW && h == texH) ? cache_.Tinted(t, tint) : cache_.Scaled(t, tint, w, h);
        out->x = x0;
        out->y = y0;
        return out->surface ? Fit::Placed : Fit::Resample;
    }
    // Turned or mirrored: the texture's own pixels to frame pixels.
    const Affine full =
        m * Affine::Translate(r.x, r.y) *
        Affine::Scale(r.width / static_cast<float>(texW), r.height / static_cast<float>(texH));
    if (!(std::fabs(full.x0) < kMaxSnap && std::fabs(full.y0) < kMaxSnap)) return Fit::Resample;
    // Copies are made for the turn and size rounded to 1/256 of a texel per frame pixel (under a
    // quarter of a pixel across a 64-texel picture): a picture pulsing while turned then comes back
    // to the copies of its last cycle instead of being resampled every frame.
    auto steps = [](float v) { return std::round(v * 256) / 256; };
    const float lin[4] = {steps(full.xx), steps(full.yx), steps(full.xy), steps(full.yy)};
    int ox = 0, oy = 0;
    out->surface = cache_.Transformed(t, tint, lin, &ox, &oy);
    if (!out->surface) return Fit::Resample;
    const float sx = std::round(full.x0), sy = std::round(full.y0);
    out->x = static_cast<int>(sx) - ox;
    out->y = static_cast<int>(sy) - oy;
    out->shiftX = sx - full.x0;
    out->shiftY = sy - full.y0;
    return Fit::Placed;
}

void Painter::LayDown(const Placement& p) {
    const Coverage cov = CoverageOf(p.surface);
    const PixelBox& ink = cov.ink;
    const PixelBox& in = cov.opaque;
    if (ink.empty()) return;
    if (in.empty()) {
        cairo_rectangle(cr_, p.x + ink.x, p.y + ink.y, ink.width, ink.height);
        cairo_fill(cr_);
        return;
    }
    // Opaque pixels cover whatever is below, so copying them is the same as blending them.
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(cr_, p.x + in.x, p.y + in.y, in.width, in.height);
    cairo_fill(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
    // The rest of the inked box: bands above and below the middle, then the sides between them.
    const int x0 = p.x + ink.x, y0 = p.y + ink.y, x1 = x0 + ink.width, y1 = y0 + ink.height;
    const int ix0 = p.x + in.x, iy0 = p.y + in.y, ix1 = ix0 + in.width, iy1 = iy0 + in.height;
    cairo_rectangle(cr_, x0, y0, ink.width, iy0 - y0);
    cairo_rectangle(cr_, x0, iy1, ink.width, y1 - iy1);
    cairo_rectangle(cr_, x0, iy0, ix0 - x0, in.height);
    cairo_rectangle(cr_, ix1, iy0, x1 - ix1, in.height);
    cairo_fill(cr_);
}

bool Painter::ImageVisible(const ImageCommand& c, float* alpha, FillShape* shape) {
    if (!c.texture || !Usable(c.transform, c.rect)) return false;
    *alpha = Clamp01(c.alpha * c.tint.a);
    *shape = ComputeFillShape(c.fill);
    return *alpha > 0 && (shape->all || shape->count > 0);
}

void Painter::Prepare(const ImageCommand& c, Prepared& out) {
    out.done = true;
    out.fit = ImageVisible(c, &out.alpha, &out.shape)
                  ? Place(c.texture, PackTint(c.tint), c.transform, c.rect, &out.p)
                  : Fit::Nothing;
    if (out.fit == Fit::Placed) out.hold.reset(cairo_surface_reference(out.p.surface));
}

void Painter::DrawImage(const ImageCommand& c, Prepared& prepared) {
    const float alpha = prepared.alpha;
    const FillShape& shape = prepared.shape;
    const uint32_t tint = PackTint(c.tint);
    const Affine& m = c.transform;
    const Rect& r = c.rect;

    Placement p = prepared.p;
    switch (prepared.fit) {
        case Fit::Nothing:
            return;
        case Fit::Placed: {
            cairo_set_source_surface(cr_, p.surface, p.x, p.y);
            const int w = cairo_image_surface_get_width(p.surface),
                      h = cairo_image_surface_get_height(p.surface);
            if (shape.all && alpha < 1 && prepared.faded) {
                cairo_set_source_surface(cr_, prepared.faded.get(), p.x, p.y);
                p.surface = prepared.faded.get();
                LayDown(p);
                return;
            }
            if (shape.all && alpha >= 1) {
                LayDown(p);
                return;
            }
            if (shape.all) {
                cairo_rectangle(cr_, p.x, p.y, w, h);
            } else if (m.IsAxisAligned()) {
                ShapePath(cr_, shape, p.x, p.y, w, h);
            } else {
                const cairo_matrix_t cm = ToCairo(Affine::Translate(p.shiftX, p.shiftY) * m);
                cairo_set_matrix(cr_, &cm);
                ShapePath(cr_, shape, r.x, r.y, r.width, r.height);
                cairo_identity_matrix(cr_);
            }
            FillWithAlpha(cr_, alpha);
            return;
        }
        case Fit::Resample:
            break;
    }

    cairo_surface_t* s = cache_.Tinted(c.texture, tint);
    if (!s) return;
    const cairo_matrix_t cm = ToCairo(m);
    cairo_set_matrix(cr_, &cm);
    PatternPtr pattern(cairo_pattern_create_for_surface(s));
    cairo_matrix_t pm;
    cairo_matrix_init_scale(&pm, c.texture->width() / double(r.width),
                            c.texture->height() / double(r.height));
    cairo_matrix_translate(&pm, -r.x, -r.y);
    cairo_pattern_set_matrix(pattern.get(), &pm);
    cairo_pattern_set_filter(pattern.get(), FilterFor(*c.texture));
    if (m.IsAxisAligned()) {
        // Pad so a stretched picture keeps full colour up to its edges; the rectangle cuts it.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
        cairo_set_source(cr_, pattern.get());
        ShapePath(cr_, shape, r.x, r.y, r.width, r.height);
        FillWithAlpha(cr_, alpha);
    } else {
        // Turned: filling a turned path costs pixman several times more than painting the
        // unpadded picture, whose edges then fade over one texel.
        cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_NONE);
        cairo_set_source(cr_, pattern.get());
        if (!shape.all) {
            cairo_save(cr_);
            ShapePath(cr_, shape, r.x, r.y, r.width, r.height);
            cairo_clip(cr_);
        }
        cairo_paint_with_alpha(cr_, alpha);
        if (!shape.all) cairo_restore(cr_);
    }
    cairo_identity_matrix(cr_);
}

void Painter::DrawRect(const RectCommand& c) {
    const float alpha = Clamp01(c.alpha * c.color.a);
    const cairo_matrix_t cm = ToCairo(c.transform);
    cairo_set_matrix(cr_, &cm);
    cairo_set_source_rgba(cr_, Clamp01(c.color.r), Clamp01(c.color.g), Clamp01(c.color.b), alpha);
    cairo_rectangle(cr_, c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    cairo_fill(cr_);
    cairo_identity_matrix(cr_);
}

void Painter::DrawText(const TextCommand& c) {
    // Resolve has refused empty, unusable and oversized labels already.
    const float alpha = Clamp01(c.alpha * c.color.a);
    const bool wrap = c.wrap && c.width > 0;
    float w = 0, h = 0;
    PangoLayout* layout = text_.Get({c.text, c.font, c.size, wrap ? c.width : 0, c.alignH}, &w, &h);
    if (!layout) return;
    double x = 0, y = 0;
    TextOrigin(c, wrap, w, h, &x, &y);
    const cairo_matrix_t cm = ToCairo(c.transform);
    cairo_set_matrix(cr_, &cm);
    cairo_move_to(cr_, x, y);
    cairo_set_source_rgba(cr_, Clamp01(c.color.r), Clamp01(c.color.g), Clamp01(c.color.b), alpha);
    pango_cairo_show_layout(cr_, layout);
    cairo_new_path(cr_);
    cairo_identity_matrix(cr_);
}

}  // namespace zd::render_internal
