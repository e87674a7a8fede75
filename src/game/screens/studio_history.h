#pragma once
// The studio's own undo history: what the nail looked like before each thing the child did in this
// visit (a stroke or fill, a decoration added, moved, grown, turned or deleted, an art overlay put
// on or taken off, a finger reset). Each undo goes one look back. The painter's single snapshot
// stays its own; this history sits on top of it and is fed by comparing looks, so a tap that
// changes nothing (a button, a tab) is never a step.
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/texture.h"

namespace zd {

/// One decoration as it lay on the nail.
struct DecorationLook {
    Ref<GameObject> object;  // the live decoration, when it still exists
    std::string tag;
    TexturePtr picture;
    Vector3 position;
    Vector3 angles;
    float width = 0;
    float height = 0;
    int depth = 0;  // restored, but not a change on its own: selecting brings a decoration forward

    bool SameAs(const DecorationLook& o) const;
};

/// Everything the child can change in the studio.
struct StudioLook {
    std::shared_ptr<const std::vector<uint8_t>> canvas;  // shared between looks while unchanged
    int canvasWidth = 0;
    int canvasHeight = 0;
    uint64_t canvasVersion = 0;
    TexturePtr art;
    Vector3 artPosition;
    float artWidth = 0;
    float artHeight = 0;
    TexturePtr pattern;
    std::vector<DecorationLook> decorations;

    /// Equal to the child's eye: the same canvas bytes, art, pattern and decorations.
    bool SameAs(const StudioLook& o) const;
};

/// A bounded stack of looks, newest last.
class StudioHistory {
  public:
    /// More than a child taps back in one visit; the oldest look goes first beyond it.
    static constexpr size_t kSteps = 40;

    void Clear() { steps_.clear(); }
    void Push(StudioLook look);
    /// The newest look, taken off the stack; none when empty.
    std::optional<StudioLook> Pop();
    size_t size() const { return steps_.size(); }

  private:
    std::deque<StudioLook> steps_;
};

}  // namespace zd
