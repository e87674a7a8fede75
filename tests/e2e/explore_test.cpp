// The explorer plays small scenes with a known fault (or none): it must name the broken check,
// write a shortest replay beside the log, and that replay must break the same check again.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>

#include "run_game.h"

using namespace zd::test;

namespace {

std::string ExploreFixture(const std::string& name) {
    return JoinPath(ZD_TEST_DATA "/explore/fixtures", name);
}

// The options the replay's "# replay:" line gives between the binary and --input.
std::vector<std::string> ReplayOptions(const std::string& script) {
    std::istringstream in(script);
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# replay: ", 0) != 0) continue;
        std::istringstream words(line.substr(10));
        std::vector<std::string> out;
        std::string w;
        words >> w;  // the binary
        while (words >> w && w != "--input") out.push_back(w);
        return out;
    }
    return {};
}

struct ExploreCase {
    const char* scene;
    const char* brokenCheck;  // "" when nothing may break
};

void PrintTo(const ExploreCase& c, std::ostream* os) {
    *os << c.scene;
}

class ExploreScenes : public ::testing::TestWithParam<ExploreCase> {};

TEST_P(ExploreScenes, FindsTheFaultAndShrinksItToAReplayThatFailsAgain) {
    const ExploreCase c = GetParam();
    const std::string dir = FreshDir(std::string("explore-") + c.scene);
    const std::string log = dir + "/explore.log";
    GameRun run = RunGameBinary({"--headless", "--explore", "5", "--frames", "2400", "--scene",
                                 ExploreFixture(c.scene), "--data-dir", dir + "/data", "--log", log},
                                dir + "/stderr.txt");
    const std::string text = ReadFile(log);
    EXPECT_NE(text.find("Explore coverage: panels"), std::string::npos) << text.substr(0, 2000);
    if (std::string(c.brokenCheck).empty()) {
        EXPECT_EQ(run.exitCode, 0) << text.substr(text.size() > 3000 ? text.size() - 3000 : 0);
        EXPECT_NE(text.find("Explore: no check failed"), std::string::npos);
        EXPECT_NE(text.find("panels 2 of 2"), std::string::npos);
        EXPECT_NE(text.find("handlers 2 of 2 (100.0 %)"), std::string::npos);
        return;
    }
    const std::string kind = std::string("check failed [") + c.brokenCheck + "]";
    EXPECT_EQ(run.exitCode, 3);
    ASSERT_NE(text.find(kind), std::string::npos) << text.substr(0, 3000);
    const std::string replay = ReadFile(log + ".replay.jsonl");
    ASSERT_FALSE(replay.empty());
    EXPECT_FALSE(ReadFile(log + ".explore.jsonl").empty());
    EXPECT_NE(text.find("replay of the failure"), std::string::npos);
    // One tap makes either fault; the shrinking gets close to it.
    const int steps = static_cast<int>(LinesStartingWith(replay, "# step ").size());
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 3) << replay;
    EXPECT_FALSE(std::filesystem::exists(log + ".replays"));  // the shrinking cleans up

    // The replay, as its own line says to run it, breaks the same check.
    std::vector<std::string> args = ReplayOptions(replay);
    ASSERT_FALSE(args.empty()) << replay;
    args.insert(args.end(), {"--input", log + ".replay.jsonl", "--data-dir", dir + "/again", "--log",
                             dir + "/again.log"});
    GameRun again = RunGameBinary(args, dir + "/again-stderr.txt");
    EXPECT_EQ(again.exitCode, 3);
    EXPECT_NE(ReadFile(dir + "/again.log").find(kind), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Scenes, ExploreScenes,
                         ::testing::Values(ExploreCase{"two_screens.json", ""},
                                           ExploreCase{"dead_end.json", "unreachable"},
                                           ExploreCase{"unheard_button.json", "log-error"}),
                         [](const auto& info) {
                             std::string n = info.param.scene;
                             return n.substr(0, n.find('.'));
                         });

}  // namespace
