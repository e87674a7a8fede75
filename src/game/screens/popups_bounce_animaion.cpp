/*
 * Turns a short code into an ease through a fixed table and plays a scale tween with it on every
 * enable. The object is zeroed and its earlier tweens are rewound before the code is looked up, so
 * each enable starts from nothing whatever the last one left behind.
 */
#include "game/screens/popups_bounce_animaion.h"

#include <array>
#include <string_view>
#include <utility>

#include "engine/transform.h"
#include "platform/log.h"
#include "tween/tween.h"

namespace zd {
namespace {

constexpr float kGrowSeconds = 0.5f;

// "io" reads like an in-out code but has always meant Linear; popups in the scene rely on that.
constexpr std::array<std::pair<std::string_view, Ease>, 12> kCodes{{
    {"ibu", Ease::InBounce},
    {"obu", Ease::OutBounce},
    {"iobu", Ease::InOutBounce},
    {"l", Ease::Linear},
    {"io", Ease::Linear},
    {"oc", Ease::OutCubic},
    {"ic", Ease::InCubic},
    {"ioc", Ease::InOutCubic},
    {"ibk", Ease::InBack},
    {"obk", Ease::OutBack},
    {"iobk", Ease::InOutBack},
    {"", Ease::Linear},
}};

}  // namespace

void PopupsBounceAnimaion::Describe(TypeBuilder<PopupsBounceAnimaion>& t) {
    t.Field("Paramter", &PopupsBounceAnimaion::Paramter);
}

std::optional<Ease> PopupsBounceAnimaion::EaseForCode(const std::string& code) {
    // The match is exact and case-sensitive: "obk" finds OutBack, while "OBK" runs off the end of
    // the table and gives nullopt.
    for (const auto& [name, ease] : kCodes)
        if (name == code) return ease;
    return std::nullopt;
}

void PopupsBounceAnimaion::OnEnable() {
    Transform* t = transform();
    t->localScale = Vector3{0, 0, 0};
    // Rewinding comes before the new tween is made, so it can only touch tweens that were already
    // there.
    Tweens::Rewind(t, true);
    const std::optional<Ease> ease = EaseForCode(Paramter);
    if (!ease) {
        Log::Warning("PopupsBounceAnimaion: '" + Paramter + "' on '" + name() +
                     "' is not a grow-in code; the object stays at scale 0");
        return;
    }
    Tweens::ScaleTo(t, Vector3::one(), kGrowSeconds).SetEase(*ease);
}

}  // namespace zd
