// The settings store reads what a file holds without silently changing it.
#include <gtest/gtest.h>

#include <sstream>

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

// A value of another type than asked for: a number written as text reads when the whole text is
// the number (a photo count stored as "41" goes on at 42); anything else is the default with one
// warning per key, where it used to be the default without a word.
TEST(SettingsStore, ValuesOfAnotherTypeReadExactlyOrWarnOnce) {
    Log::SetStderr(false);
    Log::Clear();
    enum class Ask { Int, Float, Text };
    const struct {
        const char* key;
        SettingValue stored;
        Ask ask;
        const char* read;  // as text, for one column of any type
        bool warns;
    } cases[] = {
        {"count as text", std::string("41"), Ask::Int, "41", false},
        {"negative as text", std::string("-7"), Ask::Int, "-7", false},
        {"whole float", 3.0, Ask::Int, "3", false},
        {"text with more", std::string("12abc"), Ask::Int, "5", true},
        {"text with a space", std::string(" 12"), Ask::Int, "5", true},
        {"empty text", std::string(), Ask::Int, "5", true},
        {"fraction", 2.5, Ask::Int, "5", true},
        {"past int as text", std::string("2147483648"), Ask::Int, "2147483647", true},
        {"float as text", std::string("0.25"), Ask::Float, "0.25", false},
        {"whole for float", int64_t{2}, Ask::Float, "2", false},
        {"word for float", std::string("half"), Ask::Float, "5", true},
        {"number for text", int64_t{9}, Ask::Text, "5", true},
    };
    auto file = SettingsFile::InMemory();
    for (const auto& c : cases) file->Commit({{c.key, c.stored}});
    SettingsStore store;
    store.Open(std::move(file));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Log::Clear();
        for (int twice = 0; twice < 2; ++twice) {
            std::string got;
            if (c.ask == Ask::Int) got = std::to_string(store.GetInt(c.key, 5));
            if (c.ask == Ask::Float) {
                std::ostringstream out;
                out << store.GetFloat(c.key, 5);
                got = out.str();
            }
            if (c.ask == Ask::Text) got = store.GetString(c.key, "5");
            EXPECT_EQ(got, c.read);
        }
        EXPECT_EQ(Log::Entries().size(), c.warns ? 1u : 0u) << "at most one line per key";
        if (c.warns) {
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.key));
        }
    }
}

}  // namespace
}  // namespace zd
