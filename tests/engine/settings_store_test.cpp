// The settings store reads what a file holds without silently changing it.
#include <gtest/gtest.h>

#include "engine/settings.h"
#include "platform/log.h"

namespace zd {
namespace {

TEST(SettingsStore, WholeNumbersBeyondIntAreReadAsTheNearestWithOneWarning) {
    Log::SetStderr(false);
    Log::Clear();
    // Values outside int end at its nearest limit: 2147483648 is one past the top and reads as
    // 2147483647. The lowest int is written -2147483647 - 1 because 2147483648 is too large for an
    // int literal.
    const struct {
        const char* key;
        int64_t stored;
        int read;
    } cases[] = {
        {"big", int64_t{1} << 40, 2147483647},
        {"just past", 2147483648LL, 2147483647},
        {"small", -(int64_t{1} << 40), -2147483647 - 1},
        {"edge", 2147483647LL, 2147483647},
    };
    auto file = SettingsFile::InMemory();
    for (const auto& c : cases) file->Commit({{c.key, SettingValue(c.stored)}});
    SettingsStore store;
    store.Open(std::move(file));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.GetInt(c.key), c.read);
        // The second read must give the same value without logging again: eight reads leave three
        // entries, not six.
        EXPECT_EQ(store.GetInt(c.key), c.read);
    }
    EXPECT_EQ(Log::Entries().size(), 3u) << "one warning per key out of range, none for the edge";
    EXPECT_FALSE(store.hasPending()) << "reading never writes";
}

}  // namespace
}  // namespace zd
