#pragma once
// A tween set up in the scene: what it moves, to where, how long and with which ease. It plays each
// time its object is enabled (with autoPlay) and can be replayed, resumed and rewound by name
// (DORestart, DOPlay, DORewind) from buttons and messages. Its tween is kept after it ends, so a
// restart always begins from the same start value.
#include <array>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/math.h"
#include "tween/easing.h"
#include "tween/tween.h"

namespace zd {

class Transform;

enum class TweenAnimationType { Scale, Punch, Shake, Position };

template <>
struct EnumNames<TweenAnimationType> {
    static constexpr std::array<const char*, 4> names{"Scale", "Punch", "Shake", "Position"};
};

class TweenAnimation : public Component {
    ZD_COMPONENT("TweenAnimation")
  public:
    /// The transform to move; none means this object's own.
    Ref<Transform> target;
    TweenAnimationType animationType = TweenAnimationType::Scale;
    /// Scale: the end scale. Position: the end local position. Punch: the punch vector. Shake: `to.x`
    /// is the strength.
    Vector3 to = Vector3::one();
    float duration = 1;
    float delay = 0;
    /// Scale and Position only: punch and shake follow their own swing curves.
    Ease ease = Ease::OutQuad;
    bool autoPlay = true;
    // Punch and shake only.
    int vibrato = 10;
    float elasticity = 1;
    float randomness = 90;
    bool fadeOut = true;

    static void Describe(TypeBuilder<TweenAnimation>& t);

    /// Plays from the beginning, delay included (makes the tween on first use).
    void DORestart();
    /// Resumes a paused or rewound tween; makes and plays it on first use. A finished one stays put.
    void DOPlay();
    /// Puts the target back to its start value and pauses.
    void DORewind();

    /// The current tween (an empty handle before the first play).
    Tween tween() const { return tween_; }

  protected:
    void OnEnable() override;
    void OnDestroy() override;

  private:
    Tween Create();
    Tween tween_;
};

}  // namespace zd
