// A round gone on with is her work as much as one dressed since the screen opened: leaving it right
// after going on asks first, headless through the real screens.
#include <gtest/gtest.h>

#include <filesystem>

#include "salon_session.h"

using namespace zd::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

TEST(GoOn, LeavingTheHandRightAfterGoingOnAsksFirst) {
    // A first game: the hand dressed with a background; the run ends, and the round is saved.
    SalonSession first("go-on-first");
    ASSERT_NO_FATAL_FAILURE(first.QuickPlayToTheHand());
    first.Mark("hand");
    first.RunFrom("");
    first.TapCalling(first.Map("hand"), "TableItemListner", "3", 40);
    first.Mark("backgrounds");
    first.RunFrom("");
    first.TapCalling(first.Map("backgrounds"), "OnItemClicked", "4", 40);
    first.Wait(30);
    first.RunFrom("");
    const std::string kept = first.dir() + "/kept";
    fs::remove_all(kept);
    fs::copy(first.dir() + "/data", kept, fs::copy_options::recursive);

    // The next start goes on, and the back key at once: the hand asks before it is left.
    SalonSession next("go-on-next");
    next.Mark("menu");
    next.RunFrom(kept);
    next.TapCalling(next.Map("menu"), "OnGoOnClicked", std::nullopt, 60);
    next.Key("escape", 30);
    next.Mark("asked");
    next.RunFrom(kept);
    const json asked = next.Map("asked");
    EXPECT_EQ(asked["stack"].back(), "HandResetPopup") << asked["stack"].dump();
    EXPECT_NE(next.log().find("Resume: the round goes on where it was left"), std::string::npos);
}

}  // namespace
