// The headless input script: every bad line is a clear error with its line number, never a crash.
#include "app/input_script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/test_files.h"

namespace zd {
namespace {

// Builds a line that is balanced, valid JSON but nested to the given depth inside "touches".
// Nested(2) gives {"frame": 1, "touches": [[]]}, so with 20000 levels the depth is the reason to
// refuse it, not the syntax.
std::string Nested(int levels) {
    return "{\"frame\": 1, \"touches\": " + std::string(levels, '[') + std::string(levels, ']') + "}";
}

// Each case feeds one malformed line to a new InputScript and checks four things about the
// refusal: where the error points, why, how long it is, and that no state stays behind.
TEST(InputScript, BadLinesAreErrorsWithTheirLineNumber) {
    // The key's closing quote is left out, so the final brace belongs to the string and the token
    // runs for a mebibyte to the end of the line. The error for it must still be short.
    const std::string hugeToken = "{\"frame\": 1, \"key\": \"" + std::string(1 << 20, 'k') + "}";
    // The large frame numbers are chosen to wrap: 4294967297 is 2^32 + 1 and 18446744073709551617
    // is 2^64 + 1, so a parser that narrowed them without a range check would see a harmless frame
    // 1.
    const struct {
        const char* name;
        std::string line;
        // A piece the error must contain, not the whole message, so the wording around it may
        // change.
        const char* reason;
    } cases[] = {
        {"not json", "frame 1", "not a JSON line"},
        {"not an object", "[1, 2]", "\"frame\""},
        {"no frame", "{\"key\": \"escape\"}", "\"frame\""},
        {"negative frame", "{\"frame\": -1}", "\"frame\""},
        {"fraction frame", "{\"frame\": 1.5}", "\"frame\""},
        {"text frame", "{\"frame\": \"1\"}", "\"frame\""},
        {"frame past int", "{\"frame\": 4294967297}", "\"frame\""},
        {"frame past 64 bits", "{\"frame\": 18446744073709551617}", "\"frame\""},
        {"number past double", "{\"frame\": 1e999}", "not a JSON line"},
        {"key of another type", "{\"frame\": 1, \"key\": 5}", "\"key\""},
        {"touches not an array", "{\"frame\": 1, \"touches\": {}}", "\"touches\""},
        {"touch not an object", "{\"frame\": 1, \"touches\": [5]}", "a touch must be an object"},
        {"touch without y", "{\"frame\": 1, \"touches\": [{\"x\": 1}]}", "\"x\" and \"y\""},
        {"text coordinate", "{\"frame\": 1, \"touches\": [{\"x\": \"1\", \"y\": 2}]}", "\"x\" and \"y\""},
        {"coordinate past float", "{\"frame\": 1, \"touches\": [{\"x\": 1e300, \"y\": 2}]}",
         "\"x\" and \"y\""},
        {"text id", "{\"frame\": 1, \"touches\": [{\"id\": \"a\", \"x\": 1, \"y\": 2}]}", "\"id\""},
        {"id past int", "{\"frame\": 1, \"touches\": [{\"id\": 2147483648, \"x\": 1, \"y\": 2}]}", "\"id\""},
        {"number phase", "{\"frame\": 1, \"touches\": [{\"phase\": 5, \"x\": 1, \"y\": 2}]}", "\"phase\""},
        {"unknown phase", "{\"frame\": 1, \"touches\": [{\"phase\": \"up\", \"x\": 1, \"y\": 2}]}", "'up'"},
        {"deep nesting", Nested(20000), "nested deeper"},
        {"not utf-8", "{\"frame\": 1, \"key\": \"\xff\xfe\"}", "not a JSON line"},
        {"nul", std::string("{\"frame\": 1,\0 \"key\": \"a\"}", 26), "not a JSON line"},
        {"huge unfinished token", hugeToken, "not a JSON line"},
        {"negative away", "{\"frame\": 1, \"away\": -5}", "\"away\""},
        {"away past ten years", "{\"frame\": 1, \"away\": 315360001}", "\"away\""},
        {"text away", "{\"frame\": 1, \"away\": \"1h\"}", "\"away\""},
        {"aim without a path", "{\"frame\": 1, \"aim\": {\"x\": 1, \"y\": 2}}", "\"aim\""},
        {"aim not an object", "{\"frame\": 1, \"aim\": \"Play\"}", "\"aim\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Parse("{\"frame\": 0, \"key\": \"a\"}\n\n" + c.line + "\n", "s.jsonl", &error));
        // rfind with position 0 can match only at the start, so this is a prefix test. The printed
        // error is cut to 200 bytes to keep a failure readable.
        EXPECT_EQ(error.rfind("s.jsonl:3: ", 0), 0u) << error.substr(0, 200);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error.substr(0, 200);
        EXPECT_LT(error.size(), 400u);  // quoted text is cut, never repeated whole
        // The cast matters where char is signed: a byte such as 0xff would be negative there and
        // wrongly count as below 0x20.
        for (char ch : error) EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20) << "a raw control byte";
        // Frame 0 on the first line was valid, so -1 here shows that it was dropped together with
        // the bad line.
        EXPECT_EQ(script.lastFrame(), -1);  // nothing of a refused script is kept
    }
}

TEST(InputScript, GoodLinesLoadWithTheirTouchesAndKeys) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(
        "# a comment\n"
        "{\"frame\": 2147483647, \"key\": \"escape\"}\n"
        "{\"frame\": 3, \"touches\": [{\"id\": -2, \"phase\": \"moved\", \"x\": 0, \"y\": 720}]}\n"
        "{\"frame\": 4, \"away\": 3600}\n",
        "s", &error))
        << error;
    // Time away sends the game to the background; its clock jumps by the seconds.
    const InputFrame away = script.FrameInput(4, 1280, 720);
    EXPECT_TRUE(away.wentToBackground);
    EXPECT_DOUBLE_EQ(away.awaySeconds, 3600);
    // The highest frame counts, not the one written last: 2147483647, the largest int, stands
    // before frames 3 and 4 in the script.
    EXPECT_EQ(script.lastFrame(), 2147483647);
    InputFrame f = script.FrameInput(3, 1280, 720);
    // Stops the test here if the touch is missing, since the checks below index the first element.
    ASSERT_EQ(f.touches.size(), 1u);
    EXPECT_EQ(f.touches[0].fingerId, -2);
    EXPECT_EQ(f.touches[0].phase, TouchPhase::Moved);
    // Scripts write y from the top and the frame input has it from the bottom, so 720 on a screen
    // 720 high becomes 720 - 720 = 0.
    EXPECT_FLOAT_EQ(f.touches[0].y, 0);
}

// A touch aimed at an object follows it when the layout has moved it, for that gesture only.
TEST(InputScript, AimedTouchesGoWhereTheirObjectIsNow) {
    // The aim says where the object was when the script was written. "Canvas/Play" was at (100,
    // 100) and is now found at (600, 400), a shift of (500, 300), so the touch written at (102,
    // 98) must land at (602, 398).
    InputScript script;
    std::string error;
    ASSERT_TRUE(
        script.Parse("{\"frame\": 1, \"touches\": [{\"phase\": \"began\", \"x\": 102, \"y\": 98}],"
                     " \"aim\": {\"path\": \"Canvas/Play\", \"x\": 100, \"y\": 100}}\n"
                     "{\"frame\": 2, \"touches\": [{\"phase\": \"moved\", \"x\": 110, \"y\": 98}]}\n"
                     "{\"frame\": 3, \"touches\": [{\"phase\": \"ended\", \"x\": 120, \"y\": 98}]}\n"
                     "{\"frame\": 4, \"touches\": [{\"phase\": \"began\", \"x\": 50, \"y\": 50}]}\n"
                     "{\"frame\": 5, \"touches\": [{\"phase\": \"began\", \"x\": 10, \"y\": 10}],"
                     " \"aim\": {\"path\": \"Canvas/Gone\", \"x\": 10, \"y\": 10}}\n",
                     "s", &error))
        << error;
    // Stands in for the lookup in the live layout. It knows one path, and nullopt for
    // "Canvas/Gone" means the touch stays unshifted.
    script.SetAimFinder([](const std::string& path) -> std::optional<std::pair<float, float>> {
        if (path == "Canvas/Play") return std::pair{600.0f, 400.0f};
        return std::nullopt;
    });
    const struct {
        int frame;
        float x, y;  // design pixels, top-left (the 1280 x 720 screen flips y)
    } expected[] = {
        {1, 602, 398}, {2, 610, 398}, {3, 620, 398},  // the gesture follows the moved button
        {4, 50, 50},                                  // the next, unaimed one does not
        {5, 10, 10},                                  // what is not on screen: where it was written
    };
    // Frames are asked for in ascending order: 2 and 3 carry no aim of their own, so their shift
    // can only come from the gesture begun in frame 1.
    for (const auto& e : expected) {
        const InputFrame f = script.FrameInput(e.frame, 1280, 720);
        ASSERT_EQ(f.touches.size(), 1u) << e.frame;
        EXPECT_FLOAT_EQ(f.touches[0].x, e.x) << e.frame;
        EXPECT_FLOAT_EQ(f.touches[0].y, 720 - e.y) << e.frame;
    }
}

// The refusal has to come before reading: a folder has no text to give, and /dev/zero would never
// reach an end.
TEST(InputScript, OnlyRegularFilesAreRead) {
    test::TempDir dir;
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the test
    // instead of failing it.
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);
    std::filesystem::create_directory(dir / "folder");
    const struct {
        const char* name;
        std::string path;
        const char* reason;
    } cases[] = {
        {"missing", dir / "none.jsonl", "cannot open"},
        {"folder", dir / "folder", "not a regular file"},
        {"fifo", dir / "fifo", "not a regular file"},
        {"endless device", "/dev/zero", "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        InputScript script;
        std::string error;
        EXPECT_FALSE(script.Load(c.path, &error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zd
