// Command-line options: bad values are refused with a readable, escaped message.
#include "app/options.h"

#include <gtest/gtest.h>

namespace zd {
namespace {

// Each case is a full argument list without the program name. A refusal is an empty result plus a
// message, and the message must contain the given piece.
TEST(Options, BadValuesAreRefusedWithAnEscapedMessage) {
    // The doubled backslashes in the expected texts stand for one printed backslash: a newline in
    // the value must come out as the two characters \n, and the escape byte as \x1b.
    const struct {
        const char* name;
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {"unknown", {"--fly"}, "unknown option '--fly'"},
        {"missing value", {"--frames"}, "--frames needs a number"},
        {"frames past int", {"--frames", "4294967297"}, "not a whole number"},
        {"negative frames", {"--frames", "-1"}, "not a whole number"},
        {"seed past 32 bits", {"--seed", "4294967296"}, "not a whole number"},
        {"screenshot without path", {"--screenshot", "12:"}, "FRAME:PATH"},
        {"screenshot frame past int", {"--screenshot", "4294967297:/tmp/a.png"}, "FRAME:PATH"},
        {"clock", {"--clock", "2026-02-30T10:00:00"}, "not a date and time"},
        {"control bytes", {"--frames", "1\n2\x1b"}, "'1\\n2\\x1b'"},
        {"not utf-8", {"--\xff"}, "unknown option '--\\xff'"},
        {"nul", {std::string("--log\0x", 7)}, "'--log\\x00x'"},
        {"ui-tree control bytes", {"--ui-tree", "\x1b[2J"}, "'\\x1b[2J'"},
        {"ui-tree-every without path", {"--ui-tree-every", "3"}, "--ui-tree-every: '3' is not FRAME:PATH"},
        {"ui-tree-every every 0 frames", {"--ui-tree-every", "0:/tmp/a.json"}, "is not FRAME:PATH"},
        {"ads control bytes", {"--ads", "slow\r\x07"}, "'slow\\r\\x07'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(ParseOptions(c.args, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // A mebibyte of nines is far out of range for a seed, and the message must stay under 300
    // bytes, so it cannot quote the value whole.
    std::string error;
    EXPECT_FALSE(ParseOptions({"--seed", std::string(1 << 20, '9')}, &error));
    EXPECT_LT(error.size(), 300u);
}

TEST(Options, AScreenshotPastTheLastFrameIsAWarning) {
    // Frames count from 0, so a run of 10 ends with frame 9: the first screenshot is still taken,
    // the second is one frame too late. Parsing accepts both.
    auto o = ParseOptions({"--frames", "10", "--screenshot", "9:/tmp/a.png", "--screenshot", "10:/tmp/b.png"},
                          nullptr);
    ASSERT_TRUE(o);
    const auto warnings = OptionWarnings(*o, 10);
    // Exactly one warning, so the screenshot at frame 9 raised none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("--screenshot 10:/tmp/b.png is never taken"), std::string::npos)
        << warnings[0];
    EXPECT_TRUE(OptionWarnings(*o, -1).empty());  // a run without end takes every one
}

}  // namespace
}  // namespace zd
