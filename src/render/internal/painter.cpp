#include "render/internal/painter.h"

#include <cmath>

#include "render/fill_shape.h"

namespace zd::render_internal {
namespace {

// Frame coordinates beyond this are not snapped (they would not fit an int, and draw nothing).
constexpr float kMaxSnap = 1e6f;

// NaN and negative values give 0.
float Clamp01(float v) {
    return v > 0 ? (v < 1 ? v : 1) : 0;
}

cairo_matrix_t ToCairo(const Affine& a) {
    cairo_matrix_t m;
    cairo_matrix_init(&m, a.xx, a.yx, a.xy, a.yy, a.x0, a.y0);
    return m;
}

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

void Painter::Begin(cairo_t* cr) {
    cr_ = cr;
    clips_.clear();
    faults_ = {};
}

void Painter::Draw(const DrawCommand& command) {
    std::visit(
        [this](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, ImageCommand>)
                DrawImage(c);
            else if constexpr (std::is_same_v<T, TextCommand>)
                DrawText(c);
            else if constexpr (std::is_same_v<T, RectCommand>)
                DrawRect(c);
            else if constexpr (std::is_same_v<T, PushClipCommand>)
                PushClip(c);
            else
                PopClip();
        },
        command);
}

FrameFaults Painter::End() {
    faults_.openClips = static_cast<int>(clips_.size());
    while (!clips_.empty()) PopClip();
    cr_ = nullptr;
    return faults_;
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
    if (m.xx * (r.x + r.width) + m.x0 < w || m.yy * (r.y + r.height) + m.y0 < h) return false;
    cairo_surface_t* s = cache_.Base(c.texture);
    return s && cairo_image_surface_get_format(s) == CAIRO_FORMAT_RGB24;
}

void Painter::DrawImage(const ImageCommand& c) {
    if (!c.texture || !Usable(c.transform, c.rect)) return;
    const float alpha = Clamp01(c.alpha * c.tint.a);
    const FillShape shape = ComputeFillShape(c.fill);
    if (alpha <= 0 || (!shape.all && shape.count == 0)) return;
    const uint32_t tint = PackTint(c.tint);
    const Affine& m = c.transform;
    const Rect& r = c.rect;
    const int texW = c.texture->width(), texH = c.texture->height();

    if (m.IsAxisAligned() && m.xx > 0 && m.yy > 0) {
        const float fx0 = m.xx * r.x + m.x0, fx1 = m.xx * (r.x + r.width) + m.x0;
        const float fy0 = m.yy * r.y + m.y0, fy1 = m.yy * (r.y + r.height) + m.y0;
        if (std::fabs(fx0) < kMaxSnap && std::fabs(fx1) < kMaxSnap && std::fabs(fy0) < kMaxSnap &&
            std::fabs(fy1) < kMaxSnap) {
            // Whole-pixel placement lets pixman copy rows instead of resampling every pixel.
            const int x0 = static_cast<int>(std::lround(fx0)), x1 = static_cast<int>(std::lround(fx1));
            const int y0 = static_cast<int>(std::lround(fy0)), y1 = static_cast<int>(std::lround(fy1));
            const int w = x1 - x0, h = y1 - y0;
            if (w <= 0 || h <= 0) return;
            cairo_surface_t* s = (w == texW && h == texH) ? cache_.Tinted(c.texture, tint)
                                                          : cache_.Scaled(c.texture, tint, w, h);
            if (s) {
                cairo_set_source_surface(cr_, s, x0, y0);
                ShapePath(cr_, shape, x0, y0, w, h);
                FillWithAlpha(cr_, alpha);
                return;
            }
        }
    }

    cairo_surface_t* s = cache_.Tinted(c.texture, tint);
    if (!s) return;
    const cairo_matrix_t cm = ToCairo(m);
    cairo_set_matrix(cr_, &cm);
    PatternPtr pattern(cairo_pattern_create_for_surface(s));
    cairo_matrix_t pm;
    cairo_matrix_init_scale(&pm, texW / double(r.width), texH / double(r.height));
    cairo_matrix_translate(&pm, -r.x, -r.y);
    cairo_pattern_set_matrix(pattern.get(), &pm);
    cairo_pattern_set_filter(pattern.get(), FilterFor(*c.texture));
    // Pad so a stretched picture keeps full colour up to its edges.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_source(cr_, pattern.get());
    ShapePath(cr_, shape, r.x, r.y, r.width, r.height);
    FillWithAlpha(cr_, alpha);
    cairo_identity_matrix(cr_);
}

void Painter::DrawRect(const RectCommand& c) {
    if (!Usable(c.transform, c.rect)) return;
    const float alpha = Clamp01(c.alpha * c.color.a);
    if (alpha <= 0) return;
    const cairo_matrix_t cm = ToCairo(c.transform);
    cairo_set_matrix(cr_, &cm);
    cairo_set_source_rgba(cr_, Clamp01(c.color.r), Clamp01(c.color.g), Clamp01(c.color.b), alpha);
    cairo_rectangle(cr_, c.rect.x, c.rect.y, c.rect.width, c.rect.height);
    cairo_fill(cr_);
    cairo_identity_matrix(cr_);
}

void Painter::DrawText(const TextCommand& c) {
    if (c.text.empty()) return;
    if (!c.transform.IsFinite() || !std::isfinite(c.width) || !std::isfinite(c.height) ||
        !std::isfinite(c.size)) {
        ++faults_.badTransforms;
        return;
    }
    const float alpha = Clamp01(c.alpha * c.color.a);
    if (alpha <= 0 || !(std::fabs(c.transform.Determinant()) > 1e-10f)) return;
    const bool wrap = c.wrap && c.width > 0;
    float w = 0, h = 0;
    PangoLayout* layout = text_.Get({c.text, c.font, c.size, wrap ? c.width : 0, c.alignH}, &w, &h);
    if (!layout) return;
    // A wrapped layout is as wide as the box and pango aligns its lines; otherwise place the block.
    double x = 0, y = 0;
    if (!wrap) {
        if (c.alignH == TextAlignH::Centre) x = (c.width - w) / 2;
        if (c.alignH == TextAlignH::Right) x = c.width - w;
    }
    if (c.alignV == TextAlignV::Middle) y = (c.height - h) / 2;
    if (c.alignV == TextAlignV::Bottom) y = c.height - h;

    const cairo_matrix_t cm = ToCairo(c.transform);
    cairo_set_matrix(cr_, &cm);
    cairo_move_to(cr_, x, y);
    cairo_set_source_rgba(cr_, Clamp01(c.color.r), Clamp01(c.color.g), Clamp01(c.color.b), alpha);
    pango_cairo_show_layout(cr_, layout);
    cairo_new_path(cr_);
    cairo_identity_matrix(cr_);
}

void Painter::PushClip(const PushClipCommand& c) {
    Clip clip;
    cairo_save(cr_);
    const float alpha = Clamp01(c.alpha);
    cairo_surface_t* mask = c.mask ? cache_.Base(c.mask) : nullptr;
    // An empty mask texture has no alpha to show anything through.
    const bool visible = Usable(c.transform, c.rect) && alpha > 0 && (mask || !c.mask);
    if (!visible) {
        cairo_rectangle(cr_, 0, 0, 0, 0);
        cairo_clip(cr_);
        clips_.push_back(std::move(clip));
        return;
    }

    const Affine& m = c.transform;
    const Rect& r = c.rect;
    if (!mask) {
        const cairo_matrix_t cm = ToCairo(m);
        cairo_set_matrix(cr_, &cm);
        cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
        cairo_clip(cr_);
        cairo_identity_matrix(cr_);
    } else {
        // Clip to the mask's bounding box first: the group is only as large as the clip.
        const Vector2 corners[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.width, r.y}),
                                    m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height})};
        float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
        for (const Vector2& p : corners) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        cairo_rectangle(cr_, std::floor(minX), std::floor(minY), std::ceil(maxX) - std::floor(minX),
                        std::ceil(maxY) - std::floor(minY));
        cairo_clip(cr_);
        clip.maskMatrix = ToCairo(m);
        cairo_matrix_translate(&clip.maskMatrix, r.x, r.y);
        cairo_matrix_scale(&clip.maskMatrix, r.width / c.mask->width(), r.height / c.mask->height());
        clip.mask.reset(cairo_surface_reference(mask));
        clip.filter = FilterFor(*c.mask);
    }
    double x1, y1, x2, y2;
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    if (x2 <= x1 || y2 <= y1) {
        clips_.push_back(Clip{});  // off-frame: nothing inside can show
        return;
    }
    if (clip.mask || alpha < 1) {
        cairo_push_group(cr_);
        clip.group = true;
        clip.alpha = alpha;
    }
    clips_.push_back(std::move(clip));
}

void Painter::PopClip() {
    if (clips_.empty()) {
        ++faults_.strayPops;
        return;
    }
    Clip clip = std::move(clips_.back());
    clips_.pop_back();
    if (clip.group && !clip.mask) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, clip.alpha);
    } else if (clip.group) {
        PatternPtr mask(cairo_pattern_create_for_surface(clip.mask.get()));
        cairo_pattern_set_filter(mask.get(), clip.filter);
        if (clip.alpha < 1) {
            // Cut the group by mask times alpha in place, then lay it down once.
            cairo_set_matrix(cr_, &clip.maskMatrix);
            cairo_set_source(cr_, mask.get());
            cairo_set_operator(cr_, CAIRO_OPERATOR_DEST_IN);
            cairo_paint_with_alpha(cr_, clip.alpha);
            cairo_pop_group_to_source(cr_);
            cairo_paint(cr_);
        } else {
            cairo_pop_group_to_source(cr_);
            cairo_set_matrix(cr_, &clip.maskMatrix);
            cairo_mask(cr_, mask.get());
        }
    }
    cairo_restore(cr_);
}

}  // namespace zd::render_internal
