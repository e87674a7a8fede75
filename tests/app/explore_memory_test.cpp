// The memory check of explored play judges growth after the warm-up: caches that fill to their
// cap and noise pass, a leak over the budget an hour fails, and only once it has held a while.
#include "app/explore_memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace zd {
namespace {

constexpr double kMb = 1024;  // kB

TEST(ExploreMemoryTest, JudgesGrowthAfterWarmupByItsTrendNotByItsFirstMinutes) {
    struct Case {
        const char* what;
        std::function<double(double minute)> mb;  // resident MB at each minute of play
        int failsFromMinute;                      // -1: never fails within the hour
    } cases[] = {
        {"flat with a megabyte of noise", [](double m) { return 65 + std::sin(m * 7); }, -1},
        {"a cache filling 40 MB in the first 5 min after warm-up, then flat",
         [](double m) { return 65 + 40 * std::clamp((m - 10) / 5, 0.0, 1.0); }, -1},
        {"a cache filling 12 MB over 20 min, then flat",
         [](double m) { return 65 + 12 * std::clamp((m - 10) / 20, 0.0, 1.0); }, -1},
        {"quick growth right after warm-up (the old check's failure), then flat",
         [](double m) { return 61 + 8.6 * std::clamp((m - 10) / 1.3, 0.0, 1.0); }, -1},
        {"one sample 30 MB high", [](double m) { return 65 + (std::abs(m - 30) < 0.1 ? 30 : 0); }, -1},
        {"a slow growth under the budget", [](double m) { return 65 + 12 * m / 60; }, -1},
        {"a leak of 48 MB an hour", [](double m) { return 65 + 48 * m / 60; }, 46},
        {"a leak of 32 MB an hour starting after a cache filled",
         [](double m) {
             return 65 + 20 * std::clamp((m - 10) / 5, 0.0, 1.0) + 32 * std::max(0.0, m - 15) / 60;
         },
         30},
    };
    for (const Case& c : cases) {
        MemoryTrend trend;
        int failedAt = -1;
        for (int s = 0; s <= 3600; s += 10) {
            trend.Add(s, static_cast<int64_t>(c.mb(s / 60.0) * kMb));
            if (failedAt < 0 && trend.Verdict()) failedAt = s / 60;
        }
        if (c.failsFromMinute < 0) {
            EXPECT_EQ(failedAt, -1) << c.what << ": " << trend.Verdict().value_or("");
        } else {
            EXPECT_GE(failedAt, 25) << c.what << " (judged before enough samples and a confirmation)";
            EXPECT_LE(failedAt, c.failsFromMinute) << c.what;
        }
    }
}

TEST(ExploreMemoryTest, AFailureSaysHowMuchItGrewAndHowFast) {
    MemoryTrend trend;
    for (int s = 0; s <= 3600; s += 10) trend.Add(s, 60 * 1024 + s * 20);  // 72,000 kB an hour
    ASSERT_TRUE(trend.Verdict());
    EXPECT_NE(trend.Verdict()->find("70.3 MB an hour fitted"), std::string::npos) << *trend.Verdict();
    EXPECT_EQ(trend.warmKb(), 60 * 1024 + 600 * 20);
    EXPECT_NEAR(trend.SlopeKbPerHour(), 72000, 1);
}

}  // namespace
}  // namespace zd
