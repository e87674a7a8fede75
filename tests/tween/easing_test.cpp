/*
 * Checks the easing curves by calling Evaluate, EaseName and EaseFromName directly, with no engine
 * or fixture. A table of known values pins each curve's shape at five times, and the other tests
 * sweep the curves for exact ends, backward steps, jumps and names. Most loops run over
 * AllEases(), so a new curve joins them by itself. The table and the monotonic list are kept by
 * hand and need a new curve added.
 */
#include "tween/easing.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>

namespace zd {
namespace {

// One row of the table: at[i] is the expected value at kSampleTimes[i], so the two arrays must
// keep the same order.
struct Samples {
    Ease ease;
    std::array<float, 5> at;  // values at t = 0.1, 0.25, 0.5, 0.75, 0.9
};

// Worked out from the textbook (t, b, c, d) forms with b = 0, c = 1, d = 1.
constexpr std::array<float, 5> kSampleTimes{0.1f, 0.25f, 0.5f, 0.75f, 0.9f};
// The In, Out and InOut rows of a family mirror each other. For Quad at t = 0.25, In is 0.25 *
// 0.25 = 0.0625, Out is 1 - 0.75 * 0.75 = 0.4375 and InOut is 2 * 0.0625 = 0.125. Back and Elastic
// rightly leave the range 0 to 1.
const Samples kTextbook[] = {
    {Ease::Linear, {0.1f, 0.25f, 0.5f, 0.75f, 0.9f}},
    {Ease::InSine, {0.01231166f, 0.07612047f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {Ease::OutSine, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {Ease::InOutSine, {0.02447174f, 0.1464466f, 0.5f, 0.8535534f, 0.9755283f}},
    {Ease::InQuad, {0.01f, 0.0625f, 0.25f, 0.5625f, 0.81f}},
    {Ease::OutQuad, {0.19f, 0.4375f, 0.75f, 0.9375f, 0.99f}},
    {Ease::InOutQuad, {0.02f, 0.125f, 0.5f, 0.875f, 0.98f}},
    {Ease::InCubic, {0.001f, 0.015625f, 0.125f, 0.421875f, 0.729f}},
    {Ease::OutCubic, {0.271f, 0.578125f, 0.875f, 0.984375f, 0.999f}},
    {Ease::InOutCubic, {0.004f, 0.0625f, 0.5f, 0.9375f, 0.996f}},
    {Ease::InQuart, {1.0e-04f, 0.00390625f, 0.0625f, 0.3164062f, 0.6561f}},
    {Ease::OutQuart, {0.3439f, 0.6835938f, 0.9375f, 0.9960938f, 0.9999f}},
    {Ease::InOutQuart, {8.0e-04f, 0.03125f, 0.5f, 0.96875f, 0.9992f}},
    {Ease::InQuint, {1.0e-05f, 9.765625e-04f, 0.03125f, 0.2373047f, 0.59049f}},
    {Ease::OutQuint, {0.40951f, 0.7626953f, 0.96875f, 0.9990234f, 0.99999f}},
    {Ease::InOutQuint, {1.6e-04f, 0.015625f, 0.5f, 0.984375f, 0.99984f}},
    {Ease::InExpo, {0.001953125f, 0.005524272f, 0.03125f, 0.1767767f, 0.5f}},
    {Ease::OutExpo, {0.5f, 0.8232233f, 0.96875f, 0.9944757f, 0.9980469f}},
    {Ease::InOutExpo, {0.001953125f, 0.015625f, 0.5f, 0.984375f, 0.9980469f}},
    {Ease::InCirc, {0.005012563f, 0.03175416f, 0.1339746f, 0.3385622f, 0.5641101f}},
    {Ease::OutCirc, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {Ease::InOutCirc, {0.01010205f, 0.0669873f, 0.5f, 0.9330127f, 0.9898979f}},
    {Ease::InBack, {-0.01431422f, -0.06413656f, -0.0876975f, 0.1825903f, 0.591172f}},
    {Ease::OutBack, {0.408828f, 0.8174097f, 1.087697f, 1.064137f, 1.014314f}},
    {Ease::InOutBack, {-0.03751855f, -0.09968184f, 0.5f, 1.099682f, 1.037519f}},
    {Ease::InElastic, {0.001953125f, -0.005524272f, -0.015625f, 0.08838835f, -0.25f}},
    {Ease::OutElastic, {1.25f, 0.9116117f, 1.015625f, 1.005524f, 0.9980469f}},
    {Ease::InOutElastic, {3.391566e-04f, 0.01196944f, 0.5f, 0.9880306f, 0.9996608f}},
    {Ease::InBounce, {0.011875f, 0.02734375f, 0.234375f, 0.5273438f, 0.924375f}},
    {Ease::OutBounce, {0.075625f, 0.4726562f, 0.765625f, 0.9726562f, 0.988125f}},
    {Ease::InOutBounce, {0.03f, 0.1171875f, 0.5f, 0.8828125f, 0.97f}},
};

TEST(EasingTest, EveryCurveMatchesTheTextbookFormulaAtSamplePoints) {
    // A curve added to AllEases() without a row here stops the test before any sample is compared.
    ASSERT_EQ(std::size(kTextbook), AllEases().size());
    for (const Samples& s : kTextbook)
        for (std::size_t i = 0; i < kSampleTimes.size(); ++i)
            EXPECT_NEAR(Evaluate(s.ease, kSampleTimes[i]), s.at[i], 2e-6f)
                << EaseName(s.ease) << " at t = " << kSampleTimes[i];
}

// The ends are compared without tolerance. The Expo formula alone gives 2^-10, about 0.00098, at t
// = 0, so its start has to be pinned to 0.
TEST(EasingTest, EndsAreExactAndTimeIsClamped) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (Ease e : AllEases()) {
        SCOPED_TRACE(std::string(EaseName(e)));
        EXPECT_EQ(Evaluate(e, 0.0f), 0.0f);
        EXPECT_EQ(Evaluate(e, 1.0f), 1.0f);
        EXPECT_EQ(Evaluate(e, -0.5f), 0.0f);
        EXPECT_EQ(Evaluate(e, 7.0f), 1.0f);
        // NaN compares false with everything, so a clamp made only of t < 0 and t > 1 tests would
        // let it through.
        EXPECT_EQ(Evaluate(e, nan), 0.0f);
    }
}

TEST(EasingTest, MonotonicCurvesNeverStepBack) {
    // Back, Elastic and Bounce are left out because they turn back by design: OutElastic falls
    // from 1.25 to 0.91 between the first two sample times.
    const Ease monotonic[] = {
        Ease::Linear,     Ease::InSine,  Ease::OutSine,  Ease::InOutSine,  Ease::InQuad,  Ease::OutQuad,
        Ease::InOutQuad,  Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InQuart, Ease::OutQuart,
        Ease::InOutQuart, Ease::InQuint, Ease::OutQuint, Ease::InOutQuint, Ease::InExpo,  Ease::OutExpo,
        Ease::InOutExpo,  Ease::InCirc,  Ease::OutCirc,  Ease::InOutCirc};
    for (Ease e : monotonic) {
        float previous = 0;
        for (int i = 1; i <= 4000; ++i) {
            float v = Evaluate(e, i / 4000.0f);
            // Equal neighbours pass, since a flat stretch can round to the same float.
            ASSERT_GE(v, previous) << EaseName(e) << " at t = " << i / 4000.0f;
            previous = v;
        }
    }
}

// A wrong constant in one branch of a piecewise curve (the halves of InOut, the arcs of Bounce, the
// pinned ends) shows up as a jump. The steepest stretch is Circ's vertical end, sqrt(2 * 1e-4) = 0.014
// over the last 1e-4 of time; everything else moves far less.
TEST(EasingTest, EveryCurveIsContinuousIncludingItsPinnedEnds) {
    for (Ease e : AllEases()) {
        float previous = Evaluate(e, 0.0f);
        for (int i = 1; i <= 10000; ++i) {
            float v = Evaluate(e, i / 10000.0f);
            // The pinned start of InExpo steps from 0 to about 0.00098, well inside this limit.
            ASSERT_LT(std::fabs(v - previous), 0.02f) << EaseName(e) << " at t = " << i / 10000.0f;
            previous = v;
        }
    }
}

TEST(EasingTest, NamesRoundTripAndUnknownNamesAreRejected) {
    for (Ease e : AllEases()) {
        ASSERT_FALSE(EaseName(e).empty());
        // Two curves sharing a name would fail here, as the name can lead back to only one of
        // them.
        EXPECT_EQ(EaseFromName(EaseName(e)), e) << EaseName(e);
    }
    // Literal spellings catch a renaming that both functions agree on, which the round trip would
    // miss.
    EXPECT_EQ(EaseFromName("OutBack"), Ease::OutBack);
    EXPECT_EQ(EaseFromName("InOutBounce"), Ease::InOutBounce);
    // Matching is exact in case and spacing, and a family name alone is not enough.
    for (const char* bad : {"", "outback", "Out Back", "OutBack ", "obk", "Bounce"})
        EXPECT_EQ(EaseFromName(bad), std::nullopt) << '"' << bad << '"';
}

TEST(EasingTest, ValueOutsideTheEnumerationEvaluatesAsLinearAndHasNoName) {
    // 999 stands for a corrupt value: Evaluate must return the time itself, and the empty name is
    // one that EaseFromName rejects.
    const auto stray = static_cast<Ease>(999);
    EXPECT_EQ(Evaluate(stray, 0.3f), 0.3f);
    EXPECT_EQ(Evaluate(stray, 1.0f), 1.0f);
    EXPECT_EQ(EaseName(stray), "");
}

}  // namespace
}  // namespace zd
