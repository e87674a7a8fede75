/*
 * Drives the grown-up check and what stands behind it: the rating stars' feedback mail, the store
 * page and an outside link. `Launch` builds the scene with or without the check and puts in an
 * opener that records links, `PassGate` holds the button and taps the numbers, and `opened` then
 * shows what got through. Other tests cover the escaping used for links, the lock-out after a
 * wrong answer and the odds of passing by random taps. The last one reads the game's sources for
 * calls that start a program.
 */
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <regex>

#include "game/ads/ads_fixture.h"
#include "game/outreach/grown_up_gate.h"
#include "game/outreach/link_open.h"
#include "game/outreach/rate_script.h"
#include "game/outreach/www_escape.h"
#include "platform/link_opener.h"
#include "ui/ui_texture.h"

using namespace zd;
using zd::test::AdsTest;

namespace {

// Compared as a whole, so a change of wording or escaping shows up. Spaces are %20 rather than
// plus signs and hex digits are lower case: "Hello%21%20Following" reads "Hello! Following".
constexpr const char* kTwoStarMail =
    "mailto:feedback@zire-daziv.example?subject=Deficiencies%20in%20Zire%20Daziv&body=Hello%21%20Following%"
    "20is%20"
    "what%20I%20think%20can%20improve%20the%20game%20%0a";

// Keeps a reference to the caller's list, not a copy, so the list has to outlive the last call of
// `Open`.
class RecordingOpener : public LinkOpener {
  public:
    explicit RecordingOpener(std::vector<std::string>& to) : to_(to) {}
    void Open(const std::string& link) override { to_.push_back(link); }

  private:
    std::vector<std::string>& to_;
};

class OutreachTest : public AdsTest {
  protected:
    // Quits the running game first, so a test can launch once per case and start each with a new
    // scene and an empty list. Pointers taken from the scene before a launch are stale after it.
    void Launch(bool withGate = true) {
        QuitGame();
        const std::string gate = withGate ? R"(,{"name":"Gate","components":[{"type":"GrownUpGate","fields":{
            "card":{"ref":40},"holdButton":{"ref":41},"answers":{"ref":42}}}],"children":[
            {"id":40,"name":"Card","children":[
              {"id":41,"name":"Hold","components":[{"type":"GateHoldButton"}]},
              {"id":42,"name":"Answers"}]}]})"
                                          : "";
        Load(ServicesScene(gate + R"(,{"name":"Rate","components":[{"type":"RateScript","fields":{
            "state":"Rateus","isPopup":true,"emptyStar":"ui/star_empty","fullStar":"ui/star_full",
            "starsRoot":{"ref":50}}}],"children":[{"id":50,"name":"Stars","children":[
              {"name":"1","components":[{"type":"UITexture"}]},{"name":"2","components":[{"type":"UITexture"}]},
              {"name":"3","components":[{"type":"UITexture"}]},{"name":"4","components":[{"type":"UITexture"}]},
              {"name":"5","components":[{"type":"UITexture"}]}]}]},
            {"name":"Links","components":[{"type":"LinkOpen","fields":{"Link":"https://example.org/games",
              "RateUsPanal":{"ref":60}}}],"children":[{"id":60,"name":"RatePanel"}]})"));
        opened.clear();
        // Put in place before the first frame, so a link opened from then on lands in the list and
        // not with the platform.
        Engine::Get().app.links = std::make_unique<RecordingOpener>(opened);
        Frames(1);
        rate = Engine::Get().scene.FindObjectOfType<RateScript>();
        gate_ = GrownUpGate::Instance();
    }
    // Holds the button for `seconds`, then taps the numbers in order, a wrong digit in place of the
    // one at `wrongAt` (-1: all right).
    void PassGate(double seconds = 3.1, int wrongAt = -1) {
        // These assertions leave this helper and not the calling test, which goes on to its own
        // checks.
        ASSERT_NE(gate_, nullptr);
        ASSERT_TRUE(gate_->isAsking());
        gate_->SetHeld(true);
        Run(seconds);
        gate_->SetHeld(false);
        // The numbers are copied before the first tap, so the loop does not depend on what the
        // check does with its own list while it is being answered. After too short a hold the taps
        // are still sent, and the check has to ignore them.
        const auto numbers = gate_->numbers();
        for (int i = 0; i < GrownUpGate::kNumbers; ++i) {
            if (i == wrongAt) {
                // Gives another digit that is still within 1 to 9: 4 becomes 5 and 9 becomes 1. A
                // wrong tap ends the check, so nothing is tapped after it.
                gate_->Answer(numbers[i] % 9 + 1);
                return;
            }
            gate_->Answer(numbers[i]);
        }
    }
    // Stars count from 1 and are found by their place among the children, so the scene must list
    // them in order.
    GameObject* Star(int n) { return rate->starsRoot->transform()->children()[n - 1]->gameObject(); }
    std::vector<std::string> opened;
    RateScript* rate = nullptr;
    GrownUpGate* gate_ = nullptr;
};

TEST(WwwEscape, SpacesSpecialsAndBytesOutsideAsciiAreEscaped) {
    const std::pair<std::string, std::string> cases[] = {
        {"a b", "a+b"},
        {"@&;:<>=?\"'/\\!#%+$,{}|^[]`",
         "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60"},
        {"line\n", "line%0a"},
        {"\xc3\xa9", "%c3%a9"},
        {"Az09-_.~*()", "Az09-_.~*()"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(WwwEscape(in), out) << in;
    // Here a space becomes %20 where WwwEscape gives a plus sign. A plus in the text is written
    // %2b, so the two cannot be confused.
    EXPECT_EQ(RateScript::MyEscapeURL("a+b c"), "a%2bb%20c");
}

TEST_F(OutreachTest, TwoStarsSendTheExactFeedbackMailAfterTheGrownUpCheck) {
    Launch();
    rate->btnStarClicked(Star(2));
    rate->btnRate(nullptr);
    EXPECT_TRUE(opened.empty());  // the check comes first
    PassGate();
    EXPECT_EQ(opened, std::vector<std::string>{kTwoStarMail});
}

TEST_F(OutreachTest, StarsFillUpToTheChosenOneAndOnlyLowRatingsOpenTheMail) {
    struct Case {
        int star;  // 0: no star touched
        bool mail;
    };
    // Pressing rate with no star touched counts as a low rating. For star 3, textures 1 to 3 have
    // to be full and 4 and 5 empty; with no star the textures are not looked at.
    for (Case c :
         {Case{0, true}, Case{1, true}, Case{2, true}, Case{3, false}, Case{4, false}, Case{5, false}}) {
        Launch();
        if (c.star) rate->btnStarClicked(Star(c.star));
        for (int n = 1; n <= 5; ++n) {
            auto* tex = Star(n)->GetComponent<UITexture>();
            if (c.star) {
                EXPECT_EQ(tex->mainTexture, n <= c.star ? rate->fullStar : rate->emptyStar) << c.star << n;
            }
        }
        // A mail has to pass the check first, so whether the check is asking tells whether a mail
        // was on its way.
        rate->btnRate(nullptr);
        EXPECT_EQ(gate_->isAsking(), c.mail) << c.star;
    }
}

TEST_F(OutreachTest, TheGateOpensOnlyForAHeldButtonAndTheThreeNumbersInOrder) {
    struct Case {
        double hold;
        int wrongAt;  // which of the three taps is wrong; -1: none
        bool opens;
    };
    // One right run, one wrong tap at each of the three places, and a hold of 2.5 seconds, short
    // of the 3 needed. In that last case the right numbers are tapped too, and must count for
    // nothing.
    for (Case c : {Case{3.1, -1, true}, Case{3.1, 0, false}, Case{3.1, 1, false}, Case{3.1, 2, false},
                   Case{2.5, -1, false}}) {
        Launch();
        GrownUpGate::Open("https://example.org/x");
        EXPECT_TRUE(gate_->card->activeSelf());
        for (int n : gate_->numbers()) {
            EXPECT_GE(n, 1);
            EXPECT_LE(n, 9);
        }
        PassGate(c.hold, c.wrongAt);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.hold << " " << c.wrongAt;
        EXPECT_EQ(gate_->isAnswering(), false);
        // The check closes after a pass and after a wrong tap alike. After the short hold it never
        // got as far as the numbers, so it is still open and not locked.
        EXPECT_EQ(gate_->isAsking(), c.hold < 3) << "a short hold keeps asking";
        EXPECT_EQ(gate_->isLockedOut(), c.wrongAt >= 0) << c.wrongAt;
    }
}

TEST_F(OutreachTest, AWrongAnswerKeepsTheCheckShutForTenSeconds) {
    Launch();
    GrownUpGate::Open("https://example.org/x");
    PassGate(3.1, 0);
    EXPECT_FALSE(gate_->isAsking());
    GrownUpGate::Open("https://example.org/x");
    EXPECT_FALSE(gate_->isAsking()) << "shut at once after the wrong answer";
    EXPECT_FALSE(gate_->card->activeSelf());
    // A false result tells the caller that the check was not shown and its answer will not run.
    EXPECT_FALSE(GrownUpGate::AskThen([] {}));
    Run(9.5);
    GrownUpGate::Open("https://example.org/x");
    EXPECT_FALSE(gate_->isAsking()) << "still shut after 9.5 s";
    // Makes 10.1 seconds in all, so the two waits close in on the ten-second lock from both sides.
    Run(0.6);
    GrownUpGate::Open("https://example.org/x");
    EXPECT_TRUE(gate_->isAsking()) << "open again after 10 s";
    PassGate();
    // One link, though `Open` was called four times after the wrong answer's own: requests made
    // during the lock are dropped, not kept for later.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(OutreachTest, AskThenRunsItsAnswerOnlyOnceTheCheckIsPassed) {
    for (bool right : {true, false}) {
        Launch();
        int passed = 0;
        ASSERT_TRUE(GrownUpGate::AskThen([&] { ++passed; }));
        // In the failing pass the first two numbers are right and the third is wrong, so an answer
        // run before the last tap would be counted.
        PassGate(3.1, right ? -1 : 2);
        EXPECT_EQ(passed, right ? 1 : 0);
        EXPECT_TRUE(opened.empty());
    }
}

// A child tapping at random: the hold done, three digits tapped at random, 100,000 tries. The check
// asks three numbers of nine, so the chance is 1 in 729 (0.137 %).
TEST_F(OutreachTest, RandomTapsPassTheCheckAboutOnceIn729Tries) {
    Launch();
    gate_->holdSeconds = 0;
    gate_->lockSeconds = 0;  // the lock-out would only make tries slower, not likelier
    std::mt19937 child(20261223);
    std::uniform_int_distribution<int> digit(1, 9);
    constexpr int kTries = 100000;
    int passes = 0;
    for (int t = 0; t < kTries; ++t) {
        ASSERT_TRUE(GrownUpGate::AskThen([&] { ++passes; }));
        // With `holdSeconds` at 0, one frame with the button held is enough to reach the numbers.
        // A wrong digit ends the try, so a try takes one to three taps.
        gate_->SetHeld(true);
        Frames(1);
        ASSERT_TRUE(gate_->isAnswering());
        while (gate_->isAsking()) gate_->Answer(digit(child));
    }
    const double chance = static_cast<double>(passes) / kTries;
    std::cout << "random taps passed " << passes << " of " << kTries << " tries (" << chance * 100 << " %)\n";
    RecordProperty("passes", passes);
    // The margin is four standard deviations. At 100,000 tries about 137 passes are expected and
    // the margin is about 47, so 91 to 184 passes are accepted.
    EXPECT_NEAR(chance, 1.0 / 729, 4 * std::sqrt((1.0 / 729) / kTries));
}

// The holds add up to six seconds, twice what is needed, but none reaches three. The check must
// not carry time over from one hold to the next.
TEST_F(OutreachTest, LettingGoEarlyStartsTheHoldAgain) {
    Launch();
    GrownUpGate::Open("https://example.org/x");
    for (int i = 0; i < 3; ++i) {
        gate_->SetHeld(true);
        Run(2);
        gate_->SetHeld(false);
    }
    EXPECT_FALSE(gate_->isAnswering());
}

TEST_F(OutreachTest, WithoutTheGateNoLinkOpensAndTheStorePageUsesTheGameIdentifier) {
    Launch(false);
    auto* links = Engine::Get().scene.FindObjectOfType<LinkOpen>();
    EXPECT_EQ(links->url(), "market://details?id=com.orelia.zirezaviv");
    links->OpenReferLink();
    links->RateUsFun();
    rate->btnRate(nullptr);
    // Long enough for the delayed closing of the panel checked below, and for a link that opened
    // late to be recorded.
    Run(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no grown-up check in the scene"));
    EXPECT_FALSE(links->RateUsPanal->activeSelf());  // closed 0.2 s after the tap
}

TEST_F(OutreachTest, TheStoreAndOutsideLinksOpenAfterTheCheck) {
    for (bool store : {true, false}) {
        Launch();
        // Looked up in each pass, since `Launch` has replaced the scene it came from.
        auto* links = Engine::Get().scene.FindObjectOfType<LinkOpen>();
        store ? links->RateUsFun() : links->OpenReferLink();
        PassGate();
        EXPECT_EQ(opened, std::vector<std::string>{store ? links->url() : links->Link});
    }
}

// Links leave through the platform's opener (an argument vector); nothing in the game starts a shell.
// The one program started is the game itself: the explorer's shrinker replays a failing script by
// running its own binary again with an argument vector (posix_spawn, never the PATH search).
TEST(NoShell, NoSourceStartsAShellOrAProgram) {
    // The word boundary keeps names such as `filesystem(` from matching `system`. The shell's path
    // is matched anywhere in a line, with or without a call.
    const std::regex shell(
        R"((\bsystem|\bpopen|\bexecl|\bexeclp|\bexecvp|\bexecv|\bfork|\bposix_spawnp?)\s*\(|/bin/sh)");
    // Matches the one permitted call by its exact text, starting the program named by `argv[0]`.
    // If that call is rewritten or split over lines, this has to follow.
    const std::regex ownBinary(R"(\bposix_spawn\(&pid, argv\[0\],)");
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(std::string(ZD_TEST_DATA) + "/../src")) {
        if (!e.is_regular_file()) continue;
        const bool replay = e.path().filename() == "explore_replay.cpp";
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            // The regular expressions are slow in an unoptimised build: only a line holding a word that
            // one of them needs is searched.
            static const char* const kWords[] = {"system", "popen", "exec", "fork", "spawn", "/bin/sh"};
            // Each name in `shell` must contain one of these words, as "exec" covers the four exec
            // calls. A name added there without a word here would never be searched for.
            if (std::none_of(std::begin(kWords), std::end(kWords),
                             [&](const char* w) { return line.find(w) != std::string::npos; }))
                continue;
            // Both the file's name and the call's text have to fit, so another way of starting a
            // program is still reported in that file.
            if (replay && std::regex_search(line, ownBinary)) continue;
            EXPECT_FALSE(std::regex_search(line, shell)) << e.path() << ":" << n << ": " << line;
        }
    }
}

}  // namespace
