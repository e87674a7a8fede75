/*
 * Turns label text into shaped Pango layouts and hands the same layout and pixel size back while
 * the request stays the same. A request is flattened into a byte-string key. A hit refreshes the
 * entry's frame stamp, while a miss shapes the text, stores it and counts it. Measuring goes
 * through the same shared instance as any other lookup, so it can warm the cache for drawing.
 * EndFrame must run once per frame, because ageing and the limit on repeated warnings both depend
 * on its counter.
 */
#include "render/internal/text_layouts.h"

#include <cstring>

#include "platform/log.h"
#include "platform/sanitizers.h"
#include "render/text_measure.h"

namespace zd::render_internal {
namespace {

// Layouts unused for this many frames are dropped (about two seconds at 60 frames per second).
constexpr uint64_t kLayoutKeepFrames = 120;
// Beyond this many layouts the ones not used this frame go, so measuring without drawing stays bounded.
constexpr size_t kMaxLayouts = 1024;

// Appends the float's raw bytes rather than printed digits, so two sizes that differ by a single
// bit still get separate keys.
void AppendBits(std::string& s, float f) {
    char b[sizeof f];
    std::memcpy(b, &f, sizeof f);
    s.append(b, sizeof f);
}

PangoAlignment ToPango(TextAlignH a) {
    switch (a) {
        case TextAlignH::Left:
            return PANGO_ALIGN_LEFT;
        case TextAlignH::Centre:
            return PANGO_ALIGN_CENTER;
        case TextAlignH::Right:
            return PANGO_ALIGN_RIGHT;
    }
    // Reached only by a value outside the enumerators, which is laid out as left-aligned.
    return PANGO_ALIGN_LEFT;
}

}  // namespace

#if ZD_ADDRESS_SANITIZER
// fontconfig keeps what it allocates while reading its configuration until the process ends, so
// LeakSanitizer would fail every sanitizer run of a program that lays out text.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
#endif

TextLayouts& TextLayouts::Shared() {
    static TextLayouts layouts;
    return layouts;
}

TextLayouts::TextLayouts() {
    fontMap_ = pango_cairo_font_map_new();
    context_ = pango_font_map_create_context(fontMap_);
    // No hinting and unrounded glyph positions: a label keeps its shape at every scale, so the
    // size measured in design units is the size drawn at any window size.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    pango_cairo_context_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(context_, FALSE);
}

TextLayouts::~TextLayouts() {
    for (auto& [key, e] : layouts_) Drop(e);
    g_object_unref(context_);
    g_object_unref(fontMap_);
}

// Entry has no destructor, so this is what releases the layout's reference. Clearing the pointer
// makes a second call harmless.
void TextLayouts::Drop(Entry& e) {
    if (e.layout) g_object_unref(e.layout);
    e.layout = nullptr;
}

PangoLayout* TextLayouts::Get(const TextKey& key, float* width, float* height) {
    *width = *height = 0;
    // The negated comparison also turns away NaN, which would pass a plain size <= 0 test.
    if (key.text.empty() || !(key.size > 0)) return nullptr;
    if (!(key.size <= kMaxTextPixels)) {
        if (!refusedThisFrame_ && !refusedLastFrame_)
            Log::Warning("renderer: text of " + std::to_string(key.size) + " px refused (above " +
                         std::to_string(int(kMaxTextPixels)) + " px)");
        refusedThisFrame_ = true;
        return nullptr;
    }
    const std::string_view font = key.font.empty() ? std::string_view("Comfortaa") : key.font;
    // Zero, negative and NaN widths all become 0, so every unwrapped request shares one key.
    const float wrap = key.wrapWidth > 0 ? key.wrapWidth : 0;

    scratchKey_.assign(font);
    // The separator ends the variable-length font name. Size, wrap and alignment then take a fixed
    // number of bytes, and the text comes last, so it needs no terminator.
    scratchKey_.push_back('\x1f');
    AppendBits(scratchKey_, key.size);
    AppendBits(scratchKey_, wrap);
    scratchKey_.push_back(static_cast<char>(key.align));
    scratchKey_.append(key.text);
    if (auto it = layouts_.find(scratchKey_); it != layouts_.end()) {
        it->second.lastFrame = frame_;
        *width = it->second.width;
        *height = it->second.height;
        return it->second.layout;
    }

    // Entries already used in this frame survive, so the map can still grow past the limit when
    // one frame needs more layouts than that.
    if (layouts_.size() >= kMaxLayouts) DropUnusedSince(frame_);

    Entry e;
    e.layout = pango_layout_new(context_);
    std::string family(font);
    family += ",DejaVu Sans";
    PangoFontDescription* desc = pango_font_description_from_string("");
    pango_font_description_set_family(desc, family.c_str());
    // Absolute size is in Pango units, not points, so no resolution scaling applies: 24 px becomes
    // 24 * 1024 = 24576.
    pango_font_description_set_absolute_size(desc, key.size * PANGO_SCALE);
    pango_layout_set_font_description(e.layout, desc);
    pango_font_description_free(desc);
    pango_layout_set_alignment(e.layout, ToPango(key.align));
    if (wrap > 0) {
        pango_layout_set_width(e.layout, static_cast<int>(wrap * PANGO_SCALE));
        pango_layout_set_wrap(e.layout, PANGO_WRAP_WORD_CHAR);
    }
    if (g_utf8_validate(key.text.data(), static_cast<gssize>(key.text.size()), nullptr)) {
        pango_layout_set_text(e.layout, key.text.data(), static_cast<int>(key.text.size()));
    } else {
        Log::Warning("renderer: label text is not valid UTF-8; drawing it with replacement characters");
        gchar* valid = g_utf8_make_valid(key.text.data(), static_cast<gssize>(key.text.size()));
        // The repaired copy can differ in length from the input, so -1 makes Pango read up to its
        // terminating zero.
        pango_layout_set_text(e.layout, valid, -1);
        g_free(valid);
    }
    PangoRectangle logical;
    pango_layout_get_extents(e.layout, nullptr, &logical);
    e.width = static_cast<float>(logical.width) / PANGO_SCALE;
    e.height = static_cast<float>(logical.height) / PANGO_SCALE;
    e.lastFrame = frame_;
    ++made_;
    *width = e.width;
    *height = e.height;
    // The map's copy of the entry takes over the only reference held here, so nothing is released
    // on this path.
    return layouts_.emplace(scratchKey_, e).first->second.layout;
}

void TextLayouts::DropUnusedSince(uint64_t frame) {
    for (auto it = layouts_.begin(); it != layouts_.end();) {
        if (it->second.lastFrame >= frame) {
            ++it;
            continue;
        }
        Drop(it->second);
        it = layouts_.erase(it);
    }
}

void TextLayouts::EndFrame() {
    refusedLastFrame_ = refusedThisFrame_;
    refusedThisFrame_ = false;
    // The guard keeps the unsigned subtraction from wrapping in early frames. At the end of frame
    // 122 the cutoff is 2, so a layout last used in frame 1 goes.
    if (frame_ > kLayoutKeepFrames) DropUnusedSince(frame_ - kLayoutKeepFrames);
    ++frame_;
}

}  // namespace zd::render_internal

namespace zd {

// A refused or empty request yields (0, 0).
Vector2 MeasureText(std::string_view text, std::string_view font, float size, float maxWidth) {
    float w = 0, h = 0;
    render_internal::TextLayouts::Shared().Get({text, font, size, maxWidth, TextAlignH::Left}, &w, &h);
    return {w, h};
}

}  // namespace zd
