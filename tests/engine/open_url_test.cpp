/*
 * Checks that Application::OpenURL hands a link to the opener stored in the engine, and only logs
 * it while none is set.
 */
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {
namespace {

// Writes to a vector owned by the test, so the links can still be read after Reset has dropped the
// opener.
class RecordingOpener : public LinkOpener {
  public:
    explicit RecordingOpener(std::vector<std::string>* opened) : opened_(opened) {}
    void Open(const std::string& link) override { opened_->push_back(link); }

  private:
    std::vector<std::string>* opened_;
};

TEST(OpenURL, GoesThroughThePlatformsOpenerAndOnlyLogsUntilOneIsSet) {
    Log::SetStderr(false);
    Engine::Get().Reset();
    Log::Clear();
    Application::OpenURL("https://example.org/a?b=c");
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Would open https://example.org/a?b=c"));

    std::vector<std::string> opened;
    Engine::Get().app.links = std::make_unique<RecordingOpener>(&opened);
    // The last link is a prefix of the first, so an old entry left in the log would satisfy the
    // final check.
    Log::Clear();
    Application::OpenURL("mailto:x@example.org");
    EXPECT_EQ(opened, std::vector<std::string>{"mailto:x@example.org"});
    EXPECT_TRUE(Log::Entries().empty());

    Engine::Get().Reset();  // a reset run is headless again
    Application::OpenURL("https://example.org/");
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_TRUE(Log::Contains(LogLevel::Info, "Would open https://example.org/"));
}

}  // namespace
}  // namespace zd
