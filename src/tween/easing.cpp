/*
 * Maps each easing curve to a formula and a name through one constant table. Evaluate settles the
 * ends of the time range first, then finds the row by the enumeration's value and calls its
 * formula in double, narrowing the result to float. Formulas therefore only see times strictly
 * between 0 and 1 and need no range checks of their own. Name lookup scans the same table, and a
 * compile-time check ties its order to the enumeration. Nothing here changes at run time.
 */
#include "tween/easing.h"

#include <array>
#include <cmath>
#include <cstddef>

namespace zd {
namespace {

// The formulas work in double so that the shared sample points agree with the textbook values to far
// below float precision; Evaluate pins the two ends itself.
constexpr double kPi = 3.14159265358979323846;

namespace linear {
double In(double t) {
    return t;
}
}  // namespace linear

namespace sine {
double In(double t) {
    return 1 - std::cos(t * kPi / 2);
}
double Out(double t) {
    return std::sin(t * kPi / 2);
}
double InOut(double t) {
    return -0.5 * (std::cos(kPi * t) - 1);
}
}  // namespace sine

namespace quad {
double In(double t) {
    return t * t;
}
// Equals 1 - (1 - t)^2, so halfway through the time it has covered 0.75 of the way.
double Out(double t) {
    return -t * (t - 2);
}
double InOut(double t) {
    if (t < 0.5) return 2 * t * t;
    // The second half restarts u at 0 and runs it to 1: t = 0.75 gives u = 0.5 and a result of
    // 0.875. Both halves meet at 0.5.
    double u = 2 * t - 1;
    return -0.5 * (u * (u - 2) - 1);
}
}  // namespace quad

namespace cubic {
double In(double t) {
    return t * t * t;
}
double Out(double t) {
    double u = t - 1;
    return u * u * u + 1;
}
double InOut(double t) {
    if (t < 0.5) return 4 * t * t * t;
    // Here u runs from -1 to 0, so the cube is negative and fades out: t = 0.75 gives u = -0.5 and
    // 0.5 * (-0.125 + 2) = 0.9375.
    double u = 2 * t - 2;
    return 0.5 * (u * u * u + 2);
}
}  // namespace cubic

namespace quart {
double In(double t) {
    return t * t * t * t;
}
double Out(double t) {
    double u = t - 1;
    // An even power loses the sign of u, so it is subtracted from 1, where the cubic and quintic
    // versions add it.
    return 1 - u * u * u * u;
}
double InOut(double t) {
    if (t < 0.5) return 8 * t * t * t * t;
    double u = 2 * t - 2;
    return -0.5 * (u * u * u * u - 2);
}
}  // namespace quart

namespace quint {
double In(double t) {
    return t * t * t * t * t;
}
double Out(double t) {
    double u = t - 1;
    return u * u * u * u * u + 1;
}
double InOut(double t) {
    if (t < 0.5) return 16 * t * t * t * t * t;
    double u = 2 * t - 2;
    return 0.5 * (u * u * u * u * u + 2);
}
}  // namespace quint

namespace expo {
double In(double t) {
    return std::exp2(10 * (t - 1));
}
double Out(double t) {
    return 1 - std::exp2(-10 * t);
}
// The halves meet at t = 0.5, where the exponent is 0 and both expressions give 0.5.
double InOut(double t) {
    if (t < 0.5) return 0.5 * std::exp2(10 * (2 * t - 1));
    return 0.5 * (2 - std::exp2(-10 * (2 * t - 1)));
}
}  // namespace expo

namespace circ {
// A quarter circle. The root needs t within -1..1; beyond that it would be NaN, which Evaluate's
// clamping prevents.
double In(double t) {
    return 1 - std::sqrt(1 - t * t);
}
double Out(double t) {
    double u = t - 1;
    return std::sqrt(1 - u * u);
}
double InOut(double t) {
    if (t < 0.5) return -0.5 * (std::sqrt(1 - 4 * t * t) - 1);
    double u = 2 * t - 2;
    return 0.5 * (std::sqrt(1 - u * u) + 1);
}
}  // namespace circ

namespace back {
// Sets how far the curve leaves 0..1: with this value In dips to about -0.1 near t = 0.42, and Out
// rises to about 1.1.
constexpr double kOvershoot = 1.70158;
// InOut halves each part's height, so it needs a larger constant to dip by about the same 0.1.
constexpr double kInOutOvershoot = kOvershoot * 1.525;
double In(double t) {
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}
double Out(double t) {
    double u = t - 1;
    return u * u * ((kOvershoot + 1) * u + kOvershoot) + 1;
}
double InOut(double t) {
    constexpr double s = kInOutOvershoot;
    double u = 2 * t;
    if (u < 1) return 0.5 * (u * u * ((s + 1) * u - s));
    u -= 2;
    return 0.5 * (u * u * ((s + 1) * u + s) + 2);
}
}  // namespace back

namespace elastic {
// Amplitude 1, so the phase shift is a quarter period.
constexpr double kPeriod = 0.3;
// Measured in u, which covers -1..1 in InOut, so one swing takes 0.225 of normalised time.
constexpr double kInOutPeriod = 0.45;
double In(double t) {
    constexpr double s = kPeriod / 4;
    double u = t - 1;
    // The envelope 2^(10u) grows to 1 at the end. There the quarter-period shift makes the sine
    // -1, and the leading minus turns that into 1.
    return -(std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / kPeriod));
}
double Out(double t) {
    constexpr double s = kPeriod / 4;
    return std::exp2(-10 * t) * std::sin((t - s) * 2 * kPi / kPeriod) + 1;
}
// At u = 0 the sine is -1, so both branches give 0.5 and the halves join without a jump.
double InOut(double t) {
    constexpr double p = kInOutPeriod, s = p / 4;
    double u = 2 * t - 1;
    if (u < 0) return -0.5 * (std::exp2(10 * u) * std::sin((u - s) * 2 * kPi / p));
    return 0.5 * std::exp2(-10 * u) * std::sin((u - s) * 2 * kPi / p) + 1;
}
}  // namespace elastic

namespace bounce {
// Four parabolas that each touch 1 where they meet. Since k = w * w, the first reaches 1 at t = 1
// / w, about 0.364. Each later arc is centred between its two contacts and lifted to its lowest
// point: the second spans 0.5 / w either side of 1.5 / w, which adds 0.25 to 0.75. Changing one
// constant alone breaks the joins.
double Out(double t) {
    constexpr double k = 7.5625, w = 2.75;
    if (t < 1 / w) return k * t * t;
    if (t < 2 / w) {
        t -= 1.5 / w;
        return k * t * t + 0.75;
    }
    if (t < 2.5 / w) {
        t -= 2.25 / w;
        return k * t * t + 0.9375;
    }
    t -= 2.625 / w;
    return k * t * t + 0.984375;
}
double In(double t) {
    return 1 - Out(1 - t);
}
double InOut(double t) {
    if (t < 0.5) return 0.5 * In(2 * t);
    return 0.5 * Out(2 * t - 1) + 0.5;
}
}  // namespace bounce

// The names are string literals, so views handed out by EaseName stay valid for the whole run.
struct EaseEntry {
    Ease ease;
    std::string_view name;
    double (*formula)(double);
};

constexpr std::array kEases{
    EaseEntry{Ease::Linear, "Linear", linear::In},
    EaseEntry{Ease::InSine, "InSine", sine::In},
    EaseEntry{Ease::OutSine, "OutSine", sine::Out},
    EaseEntry{Ease::InOutSine, "InOutSine", sine::InOut},
    EaseEntry{Ease::InQuad, "InQuad", quad::In},
    EaseEntry{Ease::OutQuad, "OutQuad", quad::Out},
    EaseEntry{Ease::InOutQuad, "InOutQuad", quad::InOut},
    EaseEntry{Ease::InCubic, "InCubic", cubic::In},
    EaseEntry{Ease::OutCubic, "OutCubic", cubic::Out},
    EaseEntry{Ease::InOutCubic, "InOutCubic", cubic::InOut},
    EaseEntry{Ease::InQuart, "InQuart", quart::In},
    EaseEntry{Ease::OutQuart, "OutQuart", quart::Out},
    EaseEntry{Ease::InOutQuart, "InOutQuart", quart::InOut},
    EaseEntry{Ease::InQuint, "InQuint", quint::In},
    EaseEntry{Ease::OutQuint, "OutQuint", quint::Out},
    EaseEntry{Ease::InOutQuint, "InOutQuint", quint::InOut},
    EaseEntry{Ease::InExpo, "InExpo", expo::In},
    EaseEntry{Ease::OutExpo, "OutExpo", expo::Out},
    EaseEntry{Ease::InOutExpo, "InOutExpo", expo::InOut},
    EaseEntry{Ease::InCirc, "InCirc", circ::In},
    EaseEntry{Ease::OutCirc, "OutCirc", circ::Out},
    EaseEntry{Ease::InOutCirc, "InOutCirc", circ::InOut},
    EaseEntry{Ease::InBack, "InBack", back::In},
    EaseEntry{Ease::OutBack, "OutBack", back::Out},
    EaseEntry{Ease::InOutBack, "InOutBack", back::InOut},
    EaseEntry{Ease::InElastic, "InElastic", elastic::In},
    EaseEntry{Ease::OutElastic, "OutElastic", elastic::Out},
    EaseEntry{Ease::InOutElastic, "InOutElastic", elastic::InOut},
    EaseEntry{Ease::InBounce, "InBounce", bounce::In},
    EaseEntry{Ease::OutBounce, "OutBounce", bounce::Out},
    EaseEntry{Ease::InOutBounce, "InOutBounce", bounce::InOut},
};

// The table is indexed by the enumeration, so its order must follow it exactly.
constexpr bool TableFollowsEnum() {
    for (std::size_t i = 0; i < kEases.size(); ++i)
        if (static_cast<std::size_t>(kEases[i].ease) != i) return false;
    // The loop alone would accept a table that stops early, so the last row is checked as well. A
    // curve added after InOutBounce needs a new row and a new name here.
    return kEases.back().ease == Ease::InOutBounce;
}
static_assert(TableFollowsEnum(), "kEases must list every Ease in enumeration order");

// Copies the enumeration values out of the table at compile time, so the list handed to callers
// cannot drift from it.
constexpr std::array<Ease, kEases.size()> MakeEaseList() {
    std::array<Ease, kEases.size()> list{};
    for (std::size_t i = 0; i < kEases.size(); ++i) list[i] = kEases[i].ease;
    return list;
}
constexpr auto kEaseList = MakeEaseList();

const EaseEntry* Find(Ease ease) {
    // A negative value becomes a huge unsigned number, so the single upper bound rejects both
    // directions.
    auto i = static_cast<std::size_t>(ease);
    return i < kEases.size() ? &kEases[i] : nullptr;
}

}  // namespace

float Evaluate(Ease ease, float t) {
    // Pinning the ends here (rather than in each formula) is what makes them exact for every curve:
    // InExpo(0) is 2^-10 and Elastic ends carry sin rounding otherwise. `!(t > 0)` also catches NaN.
    if (!(t > 0)) return 0;
    if (t >= 1) return 1;
    const EaseEntry* entry = Find(ease);
    if (!entry) return t;
    // The result is not clamped, which lets Back and Elastic overshoot.
    return static_cast<float>(entry->formula(t));
}

std::string_view EaseName(Ease ease) {
    const EaseEntry* entry = Find(ease);
    return entry ? entry->name : std::string_view{};
}

std::optional<Ease> EaseFromName(std::string_view name) {
    // A linear scan in table order; the comparison is exact, so "outback" does not find OutBack.
    for (const EaseEntry& entry : kEases)
        if (entry.name == name) return entry.ease;
    return std::nullopt;
}

std::span<const Ease> AllEases() {
    // The span points at a constant with static storage, so callers may keep it.
    return kEaseList;
}

}  // namespace zd
