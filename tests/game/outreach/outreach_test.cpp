#include <filesystem>
#include <fstream>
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

constexpr const char* kTwoStarMail =
    "mailto:feedback@zire-daziv.example?subject=Deficiencies%20in%20Zire%20Daziv&body=Hello%21%20Following%"
    "20is%20"
    "what%20I%20think%20can%20improve%20the%20game%20%0a";

class RecordingOpener : public LinkOpener {
  public:
    explicit RecordingOpener(std::vector<std::string>& to) : to_(to) {}
    void Open(const std::string& link) override { to_.push_back(link); }

  private:
    std::vector<std::string>& to_;
};

class OutreachTest : public AdsTest {
  protected:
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
        Engine::Get().app.links = std::make_unique<RecordingOpener>(opened);
        Frames(1);
        rate = Engine::Get().scene.FindObjectOfType<RateScript>();
        gate_ = GrownUpGate::Instance();
    }
    // Holds the button for `seconds`, then taps `digit` (0: the right one).
    void PassGate(double seconds = 3.1, int digit = 0) {
        ASSERT_NE(gate_, nullptr);
        ASSERT_TRUE(gate_->isAsking());
        gate_->SetHeld(true);
        Run(seconds);
        gate_->SetHeld(false);
        gate_->Answer(digit ? digit : gate_->number());
    }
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
        rate->btnRate(nullptr);
        EXPECT_EQ(gate_->isAsking(), c.mail) << c.star;
    }
}

TEST_F(OutreachTest, TheGateOpensOnlyForAHeldButtonAndTheRightNumber) {
    struct Case {
        double hold;
        int digitOffset;  // added to the right number (wrapping 1-9); 0 taps the right one
        bool opens;
    };
    for (Case c : {Case{3.1, 0, true}, Case{3.1, 1, false}, Case{2.5, 0, false}}) {
        Launch();
        GrownUpGate::Open("https://example.org/x");
        EXPECT_TRUE(gate_->card->activeSelf());
        EXPECT_STRNE(GrownUpGate::NumberWord(gate_->number()), "");
        int digit = (gate_->number() - 1 + c.digitOffset) % 9 + 1;
        PassGate(c.hold, digit);
        EXPECT_EQ(opened.size(), c.opens ? 1u : 0u) << c.hold << " " << c.digitOffset;
        EXPECT_EQ(gate_->isAnswering(), false);
        EXPECT_EQ(gate_->isAsking(), c.hold < 3) << "a short hold keeps asking";
    }
}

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
    Run(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "no grown-up check in the scene"));
    EXPECT_FALSE(links->RateUsPanal->activeSelf());  // closed 0.2 s after the tap
}

TEST_F(OutreachTest, TheStoreAndOutsideLinksOpenAfterTheCheck) {
    for (bool store : {true, false}) {
        Launch();
        auto* links = Engine::Get().scene.FindObjectOfType<LinkOpen>();
        store ? links->RateUsFun() : links->OpenReferLink();
        PassGate();
        EXPECT_EQ(opened, std::vector<std::string>{store ? links->url() : links->Link});
    }
}

// Links leave through the platform's opener (an argument vector); nothing in the game starts a shell.
// The one program started is the game itself: the explorer replays a failure in a fresh copy of the
// binary, by argument vector, never through a shell.
TEST(NoShell, NoSourceStartsAShellOrAProgram) {
    const std::regex shell(
        R"((\bsystem|\bpopen|\bexecl|\bexeclp|\bexecvp|\bexecv|\bfork|\bposix_spawnp?)\s*\(|/bin/sh)");
    for (const auto& e :
         std::filesystem::recursive_directory_iterator(std::string(ZD_TEST_DATA) + "/../src")) {
        if (!e.is_regular_file()) continue;
        if (e.path().filename() == "explore_replay.cpp") continue;
        std::ifstream in(e.path());
        std::string line;
        for (int n = 1; std::getline(in, line); ++n)
            EXPECT_FALSE(std::regex_search(line, shell)) << e.path() << ":" << n << ": " << line;
    }
}

}  // namespace
