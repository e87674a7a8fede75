#pragma once
// The component that owns and advances every tween. It sits on the keep-alive object "[Tweens]",
// made on first use; game code goes through Tweens and Tween (tween.h) rather than this class.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/transform.h"
#include "tween/easing.h"
#include "tween/punch_shake.h"
#include "tween/tween.h"
#include "tween/tween_math.h"

namespace zd {

enum class TweenProperty { LocalScale, LocalPosition };

/// To: from the value at start to `to`. From: from `from` back to the value before the call.
/// Offset: the value at start plus `path` (punch, shake), ending on that value.
enum class TweenMotion { To, From, Offset };

struct TweenRecord {
    uint64_t id = 0;
    Ref<Transform> target;
    TweenProperty property = TweenProperty::LocalScale;
    TweenMotion motion = TweenMotion::To;
    Vector3 from, to;
    OffsetPath path;
    Ease ease = Ease::OutQuad;
    TweenClock clock;
    std::function<void()> onComplete;
    /// The target's value before this tween first changed it (valid once `touched`).
    Vector3 restore;
    bool touched = false;
    bool playing = true;
    bool complete = false;
    bool autoKill = true;
    bool killed = false;
};

class TweenRunner : public Component {
    ZD_COMPONENT("TweenRunner")
  public:
    /// The runner, made (on "[Tweens]", kept across scene loads) if there is none.
    static TweenRunner* Get();
    /// The runner if one exists, else null; for calls that must not make one.
    static TweenRunner* Existing();

    static void Describe(TypeBuilder<TweenRunner>&) {}

    /// Takes a new tween (its target already checked) and returns its handle.
    Tween Add(TweenRecord record);
    /// The live tween with this id, or null.
    TweenRecord* Find(uint64_t id);
    /// Live tweens on the target, in creation order.
    std::vector<TweenRecord*> On(const Transform* target);

    void Play(TweenRecord& r);
    void Restart(TweenRecord& r, bool includeDelay);
    void Rewind(TweenRecord& r, bool includeDelay);
    void Complete(TweenRecord& r);
    void Kill(TweenRecord& r, bool complete);

    void SetSeed(uint32_t seed);
    /// True while a tween plays (in its delay too): the picture may change next frame.
    bool AnyPlaying() const {
        for (const auto& t : tweens_)
            if (t->playing && !t->complete) return true;
        return false;
    }
    /// A fresh seed for the next shake, from the runner's seed and how many shakes it has seeded.
    uint32_t NextShakeSeed();

  protected:
    void Update() override;

  private:
    void Step(TweenRecord& r, float dt);
    void Apply(TweenRecord& r, Transform& t, float progress);
    void Finish(TweenRecord& r);

    std::vector<std::unique_ptr<TweenRecord>> tweens_;
    uint32_t seed_ = 0x5eed7e11u;
    uint64_t shakesSeeded_ = 0;
};

}  // namespace zd
