// A failure retried every frame is reported once, then once a minute with a count.
#include "platform/repeated_failure.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

TEST(RepeatedFailure, FirstAtOnceThenOnceAMinuteWithACount) {
    RepeatedFailure f(60);
    // The count in a repeat report includes the failure that triggers it: those at 0.016, 59.9 and
    // 60 make 3, then 61 and 121 make 2. The working-again line counts the whole run, 6, and ends
    // it, so the failure at 124 is again reported at once.
    const struct {
        double at;
        bool fails;
        std::optional<std::string> line;
    } steps[] = {
        {0, true, "save failed"},
        {0.016, true, std::nullopt},
        {59.9, true, std::nullopt},
        {60, true, "save failed (still failing: 3 more failures since the last report)"},
        {61, true, std::nullopt},
        {121, true, "save failed (still failing: 2 more failures since the last report)"},
        {122, false, "working again after 6 failures"},
        {123, false, std::nullopt},
        {124, true, "save failed"},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.at);
        EXPECT_EQ(s.fails ? f.Failed(s.at, "save failed") : f.Succeeded(), s.line);
    }
}

}  // namespace
}  // namespace zd
