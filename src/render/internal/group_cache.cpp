/*
 * Turns draw commands into byte strings and decides, by how steadily such a string comes back,
 * when a group's result is worth keeping. AppendSignature writes the key through the Put
 * overloads; Find looks the finished key up and answers from the entry's streak and surface.
 * EndFrame has to run once per frame, since it advances the counter those streaks are measured
 * with.
 */
#include "render/internal/group_cache.h"

#include <cstring>
#include <type_traits>

namespace zd::render_internal {
namespace {

// Kept groups unused for this many frames are dropped.
constexpr uint64_t kGroupKeepFrames = 30;

template <typename T>
void Put(std::string& out, const T& v) {
    AppendBytes(out, v);
}

void Put(std::string& out, const std::string& s) {
    // The length goes first so that neighbouring texts can't run together: "ab" then "c" differs
    // from "a" then "bc".
    Put(out, s.size());
    out.append(s);
}

void Put(std::string& out, const Rect& r) {
    Put(out, r.x), Put(out, r.y), Put(out, r.width), Put(out, r.height);
}

void Put(std::string& out, const Affine& a) {
    Put(out, a.xx), Put(out, a.yx), Put(out, a.xy), Put(out, a.yy), Put(out, a.x0), Put(out, a.y0);
}

void Put(std::string& out, const Color& c) {
    Put(out, c.r), Put(out, c.g), Put(out, c.b), Put(out, c.a);
}

void Put(std::string& out, const TexturePtr& t) {
    // A null texture writes as many bytes as a real one, so the fields after it keep their place.
    Put(out, t ? t->uid() : uint64_t{0});
    Put(out, t ? t->version() : uint64_t{0});
    Put(out, t ? t->filterMode : FilterMode::Point);
}

}  // namespace

void AppendSignature(std::string& out, const DrawCommand& command, bool withAlpha) {
    // The variant index keeps commands of different kinds apart even when their field bytes agree.
    Put(out, static_cast<uint8_t>(command.index()));
    std::visit(
        [&](const auto& c) {
            using T = std::decay_t<decltype(c)>;
            if constexpr (std::is_same_v<T, ImageCommand>) {
                Put(out, c.texture), Put(out, c.rect), Put(out, c.transform), Put(out, c.tint),
                    Put(out, c.alpha);
                Put(out, c.fill.method), Put(out, c.fill.amount), Put(out, c.fill.clockwise),
                    Put(out, c.fill.origin);
            } else if constexpr (std::is_same_v<T, TextCommand>) {
                Put(out, c.text), Put(out, c.font), Put(out, c.size), Put(out, c.color), Put(out, c.alpha);
                Put(out, c.alignH), Put(out, c.alignV), Put(out, c.width), Put(out, c.height),
                    Put(out, c.wrap);
                Put(out, c.transform);
            } else if constexpr (std::is_same_v<T, RectCommand>) {
                Put(out, c.rect), Put(out, c.color), Put(out, c.alpha), Put(out, c.transform);
            } else if constexpr (std::is_same_v<T, PushClipCommand>) {
                Put(out, c.mask), Put(out, c.rect), Put(out, c.transform);
                if (withAlpha) Put(out, c.alpha);
            }
        },
        command);
}

// The entry pointer holds until EndFrame erases that entry or Clear runs; later insertions don't
// move map nodes.
GroupCache::Seen GroupCache::Find(const std::string& signature, Entry** entry) {
    auto [it, added] = entries_.try_emplace(signature);
    Entry& e = it->second;
    *entry = &e;
    // Kept from the third frame in a row on, when the pictures inside have their own still
    // copies too (see SurfaceCache::Scaled), so the kept result looks as a fresh one would.
    const bool sameFrame = !added && e.lastFrame == frame_;
    // Used in frames 10, 11 and 12, the streak goes 0, 1, 2 and the third use is Still. A gap
    // resets it to 0, and a repeat within one frame leaves it alone.
    if (!added && !sameFrame) e.streak = e.lastFrame + 1 == frame_ ? e.streak + 1 : 0;
    e.lastFrame = frame_;
    if (e.surface) return Seen::Kept;
    return sameFrame || e.streak >= 2 ? Seen::Still : Seen::New;
}

void GroupCache::EndFrame() {
    std::erase_if(entries_, [&](const auto& kv) {
        const Entry& e = kv.second;
        // An entry without a surface last used in frame 5 goes at the end of frame 7, one with a
        // surface at the end of frame 36.
        return e.surface ? e.lastFrame + kGroupKeepFrames < frame_ : e.lastFrame + 1 < frame_;
    });
    ++frame_;
}

}  // namespace zd::render_internal
