/*
 * Hooks itself to the click of the button on its own object and answers each click with one of
 * three randomly picked scale tweens. The tweens share the object's transform, so each click
 * rewinds it before starting another.
 */
#include "game/screens/bounce_play_anim.h"

#include "engine/game_object.h"
#include "engine/random.h"
#include "platform/log.h"
#include "tween/tween.h"

namespace zd {
namespace {

// The random number is cast to these values in declaration order, so a new entry also needs a
// higher bound in the Range call and its own case.
enum class Juice { Punch, Shake, GrowBack };

}  // namespace

void BouncePlayAnim::Describe(TypeBuilder<BouncePlayAnim>& t) {
    t.Field("mybutton", &BouncePlayAnim::mybutton)
        .Method("bouncePlusSoundPlay", &BouncePlayAnim::bouncePlusSoundPlay);
}

void BouncePlayAnim::Start() {
    UIButton* button = GetComponent<UIButton>();
    mybutton = Ref<UIButton>(button);
    if (!button) {
        Log::Error("BouncePlayAnim: '" + name() + "' has no UIButton; its clicks cannot bounce it");
        return;
    }
    // By id: the button may outlive this component.
    button->AddOnClickListener(
        [self = Ref<BouncePlayAnim>(this)] {
            if (BouncePlayAnim* anim = self.get()) anim->bouncePlusSoundPlay();
        },
        "BouncePlayAnim.bouncePlusSoundPlay");
}

void BouncePlayAnim::bouncePlusSoundPlay() {
    Transform* t = transform();
    // A click during an animation would otherwise start the next one from a half-scaled object.
    Tweens::Rewind(t, true);
    switch (static_cast<Juice>(Random::Range(0, 3))) {
        case Juice::Punch:
            // The game has always asked for elasticity 90; the runner limits it to 1.
            Tweens::PunchScale(t, {0.2f, 0.2f, 0.2f}, 0.3f, 10, 90);
            break;
        case Juice::Shake:
            Tweens::ShakeScale(t, 0.2f, 0.3f, 10, 90, true);
            break;
        case Juice::GrowBack:
            // OutBack overshoots its end value, so the scale dips slightly below rest before it
            // settles.
            Tweens::ScaleFrom(t, Vector3::one() * 1.2f, 0.3f).SetEase(Ease::OutBack);
            break;
    }
}

}  // namespace zd
