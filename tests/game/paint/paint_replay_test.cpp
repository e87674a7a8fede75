// paint-replay run as a program: the canvas bytes it writes, and the messages and exit status it
// gives for bad input.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/math.h"
#include "platform/image.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the tool runs
// with the test's own environment.
extern char** environ;

namespace zd {
namespace {

namespace fs = std::filesystem;

struct ReplayResult {
    // Stays -1 when the program could not be started, which no real exit status equals.
    int status = -1;
    std::string out, err;
};

class PaintReplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test, named after it, so tests do not overwrite each other's files. It is
        // emptied before the test and not after, so old output cannot pass for new and the files
        // stay for a look after a failure.
        dir = fs::path(ZD_BINARY_DIR) / "paint_replay_test" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    std::string Write(const std::string& name, const std::string& text) {
        const fs::path p = dir / name;
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the tool is started. An existing file of that name is replaced.
        std::ofstream(p) << text;
        return p.string();
    }
    // Binary mode keeps the canvas bytes as they are. A file that cannot be opened gives an empty
    // string, so callers check the size before they read pixels.
    static std::string Slurp(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }

    ReplayResult Replay(std::vector<std::string> args) {
        const std::string tool = ZD_PAINT_REPLAY_BINARY;
        EXPECT_TRUE(fs::exists(tool)) << "build the paint-replay target first";
        // Output goes to files and not pipes, so the tool cannot stall on a full pipe while the
        // test waits for it to exit.
        const std::string outFile = (dir / "stdout.txt").string(), errFile = (dir / "stderr.txt").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());  // relative paths name files of the test
        posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        args.insert(args.begin(), tool);
        std::vector<char*> argv;
        // argv points into the strings of `args`, so `args` must not change from here until the
        // spawn. That is why the tool's name is inserted first.
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        ReplayResult r;
        pid_t pid = 0;
        // posix_spawn returns 0 on success and an error number otherwise; on failure there is no
        // child to wait for.
        if (posix_spawn(&pid, tool.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            // A tool killed by a signal gives 128 plus its number, as shells do: signal 11 becomes
            // 139. A crash therefore never looks like success.
            r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        posix_spawn_file_actions_destroy(&actions);
        // Read only after waitpid, when the tool has written everything.
        r.out = Slurp(outFile);
        r.err = Slurp(errFile);
        return r;
    }

    // Row 0 is the bottom one. Pixel (35, 218) of a canvas 222 wide starts at byte (218 * 222 +
    // 35) * 4 = 193,724. Nothing checks the range here.
    static Color32 Pixel(const std::string& bytes, int width, int x, int y) {
        Color32 c;
        std::memcpy(&c, bytes.data() + (static_cast<size_t>(y) * width + x) * 4, 4);
        return c;
    }

    fs::path dir;
};

TEST_F(PaintReplayTest, AStrokeAndAFillOnTheBlankNail) {
    // Coordinates are fractions of the canvas: the stroke runs from 0.25 * 222 = 55.5 to 166.5 at
    // row 218. The fill starts near the bottom left corner, at (22, 43).
    const std::string events = Write("events.txt",
                                     "# a stroke across the middle, then a blue fill of the rest\n"
                                     "0 touch 0 began 0.25 0.5\n"
                                     "1 touch 0 moved 0.75 0.5\n"
                                     "2 touch 0 ended 0.75 0.5\n"
                                     "\n"
                                     "3 call set paintColor=0,0,255,255\n"
                                     "3 call SetDrawModeFill\n"
                                     "4 touch 1 began 0.1 0.1\n");
    const std::string raw = (dir / "canvas.raw").string(), png = (dir / "canvas.png").string();
    const ReplayResult r = Replay({"--events", events, "--out", raw, "--png", png});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "222x436\n");

    const std::string bytes = Slurp(raw);
    ASSERT_EQ(bytes.size(), 222u * 436 * 4);
    // Twenty pixels left of the first stamp's centre. A single stamp of red takes white halfway,
    // to 127 in green and blue; overlapping stamps take it lower, as in the middle.
    EXPECT_EQ(Pixel(bytes, 222, 35, 218), (Color32{255, 127, 127, 255}))
        << "only the first stamp reaches here";
    const Color32 middle = Pixel(bytes, 222, 111, 218);
    EXPECT_EQ(middle.r, 255);
    EXPECT_LT(middle.g, 127) << "the joining line stamps over the middle";
    EXPECT_EQ(Pixel(bytes, 222, 0, 0), (Color32{0, 0, 255, 255}));
    // This corner lies on the other side of the stroke from where the fill began, so the fill had
    // to go round the stroke's ends.
    EXPECT_EQ(Pixel(bytes, 222, 221, 435), (Color32{0, 0, 255, 255}));

    Image picture;
    ASSERT_TRUE(ReadPng(png, picture));
    ASSERT_EQ(picture.width, 222);
    ASSERT_EQ(picture.height, 436);
    // The picture is the right way up: its top row is the canvas's last row.
    EXPECT_EQ(std::memcmp(picture.rgba.data(), bytes.data() + 435u * 222 * 4, 222 * 4), 0);
    // Picture row 218 is canvas row 435 - 218 = 217, which crosses the stroke, so this also
    // compares rows that are not one plain colour.
    EXPECT_EQ(std::memcmp(picture.rgba.data() + 218u * 222 * 4, bytes.data() + 217u * 222 * 4, 222 * 4), 0);
}

TEST_F(PaintReplayTest, ANailPictureAndFieldsFromTheCommandLine) {
    Image nail;
    nail.width = 30;
    nail.height = 50;
    for (int i = 0; i < 30 * 50; ++i)
        for (uint8_t b : {uint8_t(i), uint8_t(i / 7), uint8_t(90), uint8_t(255)}) nail.rgba.push_back(b);
    const std::string png = (dir / "nail.png").string();
    ASSERT_TRUE(WritePng(png, nail));
    // 0.99 * 30 = 29.7 and 0.99 * 50 = 49.5, cut to pixel (29, 49). The touch only begins, so
    // there is one stamp and no line.
    const std::string events = Write("events.txt", "0 touch 3 began 0.99 0.99\n");
    const std::string raw = (dir / "canvas.raw").string();

    // Size 1 with additive colours off replaces a single pixel with plain red, which lets every
    // other pixel be compared with the picture exactly.
    const ReplayResult r = Replay({"--image", png, "--set", "brushSize=1", "--set", "useAdditiveColors=false",
                                   "--events", events, "--out", raw});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "30x50\n");
    const std::string bytes = Slurp(raw);
    ASSERT_EQ(bytes.size(), 30u * 50 * 4);
    // Canvas row y is picture row 49 - y; the one stamp, at coordinate (0.99, 0.99), lands on the last pixel.
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 30; ++x) {
            const uint8_t* p = nail.rgba.data() + (static_cast<size_t>(49 - y) * 30 + x) * 4;
            const Color32 expected =
                x == 29 && y == 49 ? Color32{255, 0, 0, 255} : Color32{p[0], p[1], p[2], p[3]};
            ASSERT_EQ(Pixel(bytes, 30, x, y), expected) << x << "," << y;
        }
}

TEST_F(PaintReplayTest, EventsRunByFrameWhateverTheOrderOfTheirLines) {
    // The same strokes of two fingers, once frame by frame and once finger by finger; within a
    // frame the lines keep their order (the colour is set before the stamp that uses it).
    const std::string byFrame =
        "0 touch 0 began 0.2 0.2\n"
        "0 touch 1 began 0.8 0.8\n"
        "1 touch 0 moved 0.6 0.3\n"
        "1 touch 1 moved 0.3 0.7\n"
        "2 call set paintColor=0,0,255,255\n"
        "2 touch 0 moved 0.5 0.9\n"
        "2 touch 1 ended 0.3 0.7\n"
        "5 touch 2 began 0.1 0.05\n";
    const std::string byFinger =
        "5 touch 2 began 0.1 0.05\n"
        "0 touch 1 began 0.8 0.8\n"
        "1 touch 1 moved 0.3 0.7\n"
        "2 call set paintColor=0,0,255,255\n"
        "2 touch 1 ended 0.3 0.7\n"
        "0 touch 0 began 0.2 0.2\n"
        "1 touch 0 moved 0.6 0.3\n"
        "2 touch 0 moved 0.5 0.9\n";
    std::string canvases[2];
    int i = 0;
    for (const std::string& text : {byFrame, byFinger}) {
        const std::string raw = (dir / ("canvas" + std::to_string(i) + ".raw")).string();
        // Both passes write the same events.txt; the tool has finished with it before the next
        // pass replaces it. The canvases get names of their own.
        const ReplayResult r = Replay({"--events", Write("events.txt", text), "--out", raw});
        ASSERT_EQ(r.status, 0) << r.err;
        canvases[i++] = Slurp(raw);
    }
    // Two missing files would both read as empty and compare equal, so the size is checked first.
    ASSERT_EQ(canvases[0].size(), 222u * 436 * 4);
    EXPECT_EQ(canvases[0], canvases[1]);
    // 0.1 * 222 = 22.2 and 0.05 * 436 = 21.8 give pixel (22, 21). Blue over white is (127, 127,
    // 255). Run in line order, the second file would stamp here first, in red, and give (255, 127,
    // 127).
    EXPECT_EQ(Pixel(canvases[0], 222, 22, 21), (Color32{127, 127, 255, 255}))
        << "frame 5's stamp comes after the colour change";
}

TEST_F(PaintReplayTest, BadInputNamesTheProblemAndFails) {
    // The file exists but is no picture, so the failure has to come from reading it and not from a
    // missing file.
    Write("notapicture.png", "plain text");
    struct Case {
        std::vector<std::string> args;
        std::string events;
        // A part of what the tool writes to stderr. Event errors give the file name as passed and
        // a line number counted from 1; the first case has a good first line to show it.
        std::string message;
    } cases[] = {
        {{},
         "0 touch 0 began 0.5 0.5\n1 touch 0 wiggled 0.5 0.5\n",
         "events.txt:2: unknown touch phase 'wiggled'"},
        {{}, "0 touch 0 began 0.5\n", "events.txt:1: expected a texture coordinate"},
        {{}, "zero touch 0 began 0.5 0.5\n", "events.txt:1: expected a frame number"},
        {{}, "0 call Frobnicate\n", "events.txt:1: Daubix has no operation 'Frobnicate'"},
        {{}, "0 call DrawCircle 3\n", "events.txt:1: DrawCircle takes 2 number(s)"},
        {{}, "0 call set glitter=1\n", "events.txt:1: Daubix has no field 'glitter'"},
        {{"--set", "sparkle=3"}, "", "--set sparkle=3: Daubix has no field 'sparkle'"},
        {{"--set", "brushSize=big"}, "", "cannot set brushSize to 'big'"},
        {{"--glitter"}, "", "unknown option '--glitter'"},
        {{"--image", "notapicture.png"}, "", "--image notapicture.png: cannot read the picture"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.message);
        Write("events.txt", c.events);
        // The names are relative and work because Replay starts the tool in the test's folder. The
        // case's own options come first.
        c.args.insert(c.args.end(), {"--events", "events.txt", "--out", "canvas.raw"});
        const ReplayResult r = Replay(c.args);
        EXPECT_NE(r.status, 0);
        // A tool that never started would also give a non-zero status, so this text is what shows
        // that it failed for the right reason.
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    const ReplayResult none = Replay({});
    EXPECT_NE(none.status, 0);
    EXPECT_NE(none.err.find("--events FILE is required"), std::string::npos);
}

}  // namespace
}  // namespace zd
