// Log lines stay one line of text whatever they quote.
#include "platform/log.h"

#include <gtest/gtest.h>

#include "platform/test_files.h"

namespace zd {
namespace {

TEST(Log, ControlCharactersNulAndNonUtf8AreEscaped) {
    // Valid UTF-8 stays as it is and bad bytes are escaped one by one: e2 82 begins a three-byte
    // character but stops after two, ed a0 80 would be U+D800, and f4 90 80 80 would be U+110000.
    // The text with a NUL needs its length of 17 spelled out, since the string would otherwise end
    // at the NUL.
    const struct {
        const char* name;
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain", "Creating Menu MainMenu", "Creating Menu MainMenu"},
        {"newline and tab", "a\nb\tc\r", "a\\nb\\tc\\r"},
        {"nul", std::string("scene/game.json\0x", 17), "scene/game.json\\x00x"},
        {"escape sequence", "\x1b[2J", "\\x1b[2J"},
        {"delete", "\x7f", "\\x7f"},
        {"utf-8 kept", "Bella \xc3\xa9\xe2\x82\xac\xf0\x9f\x92\x85",
         "Bella \xc3\xa9\xe2\x82\xac\xf0\x9f\x92\x85"},
        {"lone continuation byte", "a\x80z", "a\\x80z"},
        {"cut sequence at the end", "a\xe2\x82", "a\\xe2\\x82"},
        {"overlong slash", "\xc0\xaf", "\\xc0\\xaf"},
        {"surrogate", "\xed\xa0\x80", "\\xed\\xa0\\x80"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},
    };
    Log::SetStderr(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Log::Escape(c.text), c.escaped);
        Log::Clear();
        Log::Warning(c.text);
        ASSERT_EQ(Log::Entries().size(), 1u);
        // The stored entry is already in escaped form, so readers of Entries must not escape it
        // again.
        EXPECT_EQ(Log::Entries()[0].text, c.escaped);
    }
    Log::Clear();
}

TEST(Log, ExcerptCutsLongTextOnACharacterBoundary) {
    EXPECT_EQ(Log::Excerpt("short"), "short");
    const std::string huge(1 << 20, 'a');
    // The limit counts bytes, and the figure in brackets is the full length, 1 << 20 = 1048576.
    EXPECT_EQ(Log::Excerpt(huge, 4), "aaaa... (1048576 bytes)");
    // Cutting inside "é" backs off to before it.
    EXPECT_EQ(Log::Excerpt("ab\xc3\xa9zz", 3), "ab... (6 bytes)");
}

TEST(Log, FileGetsEveryLineEscaped) {
    test::TempDir dir;
    Log::SetStderr(false);
    ASSERT_TRUE(Log::SetFile(dir / "game.log"));
    Log::Info("one");
    Log::Error("two\nthree");
    Log::SetFile("");
    const auto bytes = test::ReadBytes(dir / "game.log");
    // Two calls give two lines: the newline inside the second message is written as a backslash
    // and an n.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "info: one\nerror: two\\nthree\n");
    Log::Clear();
}

}  // namespace
}  // namespace zd
