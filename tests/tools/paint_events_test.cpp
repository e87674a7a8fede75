// The paint-replay events file: every bad line is an error with its line number, never a crash.
#include <gtest/gtest.h>

#include "replay_events.h"

namespace zd::replay {
namespace {

TEST(PaintEvents, BadLinesAreErrorsWithTheirLineNumber) {
    // Numbers are chosen to overflow: 4294967297 is 2^32 + 1 and would wrap to frame 1 in 32 bits.
    // Bytes that can't be printed must come back escaped in the message.
    const struct {
        const char* name;
        std::string line;
        const char* reason;
    } cases[] = {
        {"no event", "3", "frame number"},
        {"frame past int", "4294967297 key u", "frame number"},
        {"negative frame", "-1 key u", "frame number"},
        {"text finger", "1 touch a began 0.5 0.5", "touch ID"},
        {"number phase", "1 touch 0 5 0.5 0.5", "unknown touch phase '5'"},
        {"coordinate past float", "1 touch 0 began 1e999 0.5", "texture coordinate"},
        {"nan coordinate", "1 touch 0 began nan 0.5", "texture coordinate"},
        {"mouse state", "1 mouse sideways 0.5 0.5", "mouse down|held|up"},
        {"number past int", "1 call SetBrushSize 99999999999", "whole number"},
        {"unknown event", "1 fly", "unknown event 'fly'"},
        {"not utf-8", "1 \xff\xfe", "unknown event '\\xff\\xfe'"},
        {"control byte", "1 touch 0 \x1b[2J 0 0", "'\\x1b[2J'"},
        {"huge token", "1 " + std::string(1 << 20, 'z'), "bytes)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Event> events;
        std::string error;
        // The bad line comes third, after a good event and an empty line, so the expected "3: "
        // also proves that empty lines are counted though they hold no event.
        EXPECT_FALSE(ParseEvents("0 key u\n\n" + c.line + "\n", events, error));
        EXPECT_EQ(error.rfind("3: ", 0), 0u) << error.substr(0, 200);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error.substr(0, 200);
        // Even the token of 1 MiB must give a short message, so quoted input has to be cut.
        EXPECT_LT(error.size(), 400u);
    }
}

TEST(PaintEvents, GoodLinesParse) {
    std::vector<Event> events;
    std::string error;
    ASSERT_TRUE(
        ParseEvents("# comment\n2147483647 touch -1 cancelled 1 1\n4 mouse up miss\n5 call set brushSize=3\n",
                    events, error))
        << error;
    // The comment line yields no event, and frame 4 may follow frame 2147483647: the parser
    // doesn't demand rising frame numbers.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].frame, 2147483647);
    EXPECT_EQ(events[0].fingerId, -1);
    // "miss" stands in place of the two coordinates and leaves uv empty.
    EXPECT_FALSE(events[1].uv);
}

}  // namespace
}  // namespace zd::replay
