#pragma once
// Finished masked groups kept from frame to frame. A group (a nail cut to its shape, say) whose
// commands and surrounding clips are the same as last frame is laid down from its kept result in
// one copy instead of being drawn, masked and composited again.
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <unordered_map>

#include "render/draw_list.h"
#include "render/internal/cairo_handles.h"

namespace zd::render_internal {

/// Appends the bytes of a plain value to a signature, bit for bit.
template <typename T>
void AppendBytes(std::string& out, const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    char b[sizeof(T)];
    std::memcpy(b, &v, sizeof(T));
    out.append(b, sizeof(T));
}

/// Appends what decides a command's pixels: textures by uid, version and filter, numbers bit for
/// bit, texts in full. `withAlpha` false leaves a clip's own alpha out (it is applied when the
/// group is laid down, so a fading panel can still use its kept groups).
void AppendSignature(std::string& out, const DrawCommand& command, bool withAlpha = true);

class GroupCache {
  public:
    struct Entry {
        SurfacePtr surface;  // the masked group, before its alpha; null while only a candidate
        uint64_t lastFrame = 0;
        int streak = 0;  // frames in a row it was used, after the first
    };
    enum class Seen {
        New,    // first time (or not last frame): draw it normally
        Still,  // drawn in the two frames before too: draw it and keep the result in the entry
        Kept,   // the entry holds the result: lay it down
    };

    /// Looks the group up by its signature and records that it is used this frame.
    Seen Find(const std::string& signature, Entry** entry);
    /// Ends a frame: forgets groups not used for a while.
    void EndFrame();
    void Clear() { entries_.clear(); }
    size_t size() const { return entries_.size(); }

  private:
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 1;
};

}  // namespace zd::render_internal
