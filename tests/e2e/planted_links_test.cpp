// A game run whose log, screenshot and temporary paths hold planted links leaves the links'
// targets untouched, and bad input files are refused with a clear message.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "run_game.h"

using namespace zd::test;
namespace fs = std::filesystem;

namespace {

// The first run plants links at output and temporary names but leaves the log path free; the
// second links the log path itself. The victim's text must survive both.
TEST(PlantedLinks, LogScreenshotAndTemporaryNamesNeverWriteThroughALink) {
    const std::string dir = FreshDir("links");
    const std::string victim = dir + "/victim";
    { std::ofstream(victim) << "precious"; }
    const std::string log = dir + "/log.txt", shot = dir + "/shot.png", tree = dir + "/tree.json";
    // Links at the final paths, and at the temporary names older builds used.
    fs::create_symlink(victim, shot);
    fs::create_symlink(victim, tree);
    // Covers a range of numeric suffixes, since a name built from a process id cannot be known
    // before the launch.
    for (int pid = 1; pid < 400; ++pid) fs::create_symlink(victim, shot + ".tmp-" + std::to_string(pid));
    fs::create_symlink(victim, log + ".tmp-1");
    fs::create_symlink(victim, tree + ".part");

    auto run = RunGameBinary({"--headless", "--frames", "3", "--data-dir", dir + "/data", "--log", log,
                              "--screenshot", "1:" + shot, "--ui-tree", "1:" + tree},
                             dir + "/err.txt");
    // A refused screenshot or map is only logged; the run still succeeds.
    EXPECT_EQ(run.exitCode, 0) << run.stderrText;
    EXPECT_EQ(ReadFile(victim), "precious");
    // is_symlink looks at the name itself without following it, so this also fails if the link was
    // swapped for a regular file, which the victim's text alone would not show.
    EXPECT_TRUE(fs::is_symlink(shot));
    EXPECT_TRUE(fs::is_symlink(tree));
    EXPECT_NE(ReadFile(log).find("shot.png is a symbolic link; refusing to replace it"), std::string::npos);
    EXPECT_NE(ReadFile(log).find("tree.json is a symbolic link; refusing to replace it"), std::string::npos);

    // A link at the log path: the game refuses to start rather than write through it.
    fs::remove(log);
    // The first run left a regular log here, and create_symlink throws when the name exists, so
    // the removal must come first.
    fs::create_symlink(victim, log);
    run = RunGameBinary({"--headless", "--frames", "3", "--data-dir", dir + "/data", "--log", log},
                        dir + "/err.txt");
    EXPECT_EQ(run.exitCode, 2);
    // With no log to write to, the reason has to appear on stderr.
    EXPECT_NE(run.stderrText.find("cannot write the log file"), std::string::npos) << run.stderrText;
    EXPECT_EQ(ReadFile(victim), "precious");
    EXPECT_TRUE(fs::is_symlink(log));
}

TEST(PlantedLinks, InputThatIsNotAFileIsRefusedAndALateScreenshotIsAWarning) {
    const std::string dir = FreshDir("inputs");
    fs::create_directory(dir + "/folder");
    // Nothing ever writes to this pipe, so a plain blocking open for reading would hang the game,
    // and the test with it, because RunGameBinary waits without a time limit.
    ASSERT_EQ(mkfifo((dir + "/fifo").c_str(), 0644), 0);
    for (const std::string& input : {dir + "/folder", dir + "/fifo", std::string("/dev/zero")}) {
        SCOPED_TRACE(input);
        auto run = RunGameBinary(
            {"--headless", "--frames", "3", "--data-dir", dir + "/data", "--input", input}, dir + "/err.txt");
        // EXPECT rather than ASSERT lets the remaining inputs run after a failure, with
        // SCOPED_TRACE naming the one at fault.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.stderrText.find("not a regular file"), std::string::npos) << run.stderrText;
    }
    // Frames count from 0, so three frames end at number 2 and a shot asked for at 3 is the first
    // that cannot happen.
    auto run = RunGameBinary({"--headless", "--frames", "3", "--data-dir", dir + "/data", "--log",
                              dir + "/log.txt", "--screenshot", "3:" + dir + "/late.png"},
                             dir + "/err.txt");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(ReadFile(dir + "/log.txt").find("warning: --screenshot 3:" + dir + "/late.png is never taken"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(dir + "/late.png"));
}

}  // namespace
