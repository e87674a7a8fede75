// In the album's big view a finger swiped across the photo turns it, as the arrows do: to the left
// for the next photo, to the right for the one before; a short or upright drag turns nothing.
#include <gtest/gtest.h>

#include "salon_session.h"

using namespace zd::test;
using nlohmann::json;

namespace {

TEST(AlbumSwipe, ASwipeAcrossTheBigPhotoTurnsToTheNextAndBack) {
    SalonSession s("album-swipe");
    auto tap = [&s](const std::string& mark, const std::string& method, std::optional<std::string> arg,
                    int settle) {
        s.Mark(mark);
        s.RunFrom("");
        const json w = SalonSession::Calling(s.Map(mark), method, arg);
        ASSERT_TRUE(w.is_object()) << method;
        s.Tap(w, settle);
    };
    ASSERT_NO_FATAL_FAILURE(tap("menu", "PlayButton", std::nullopt, 60));
    ASSERT_NO_FATAL_FAILURE(tap("hand", "OnNextButtonClicked", std::nullopt, 80));
    for (const char* shot : {"shot1", "shot2", "shot3"})
        ASSERT_NO_FATAL_FAILURE(tap(shot, "CameraBtnClick", std::nullopt, 120));
    ASSERT_NO_FATAL_FAILURE(tap("photo", "PushPanel", "Album", 40));
    ASSERT_NO_FATAL_FAILURE(tap("album", "OnCellClicked", "0", 30));
    s.Mark("big");
    s.RunFrom("");
    const json photo = Widget(s.Map("big"), "/Big/Photo");
    ASSERT_TRUE(photo.is_object());
    const auto [x, y] = SalonSession::Centre(photo);
    auto swipe = [&](double dx, double dy) {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k <= 12; ++k) points.push_back({x + dx * k / 12, y + dy * k / 12});
        s.Stroke(points, 30);
    };
    swipe(-300, 0);    // the next photo: 2 of 3
    swipe(-300, 0);    // 3 of 3
    swipe(-300, 0);    // the last one: nothing further
    swipe(300, 0);     // back to 2
    swipe(-40, 0);     // too short
    swipe(-150, 200);  // more up than across
    s.Mark("end");
    s.RunFrom("");
    const std::string& log = s.log();
    std::vector<std::string> shown;
    for (size_t at = log.find("Album: photo "); at != std::string::npos;
         at = log.find("Album: photo ", at + 1))
        shown.push_back(log.substr(at + 13, log.find('\n', at) - at - 13));
    EXPECT_EQ(shown, (std::vector<std::string>{"1 of 3", "2 of 3", "3 of 3", "2 of 3"}));
    EXPECT_TRUE(Widget(s.Map("end"), "/Big/Photo").is_object()) << "still in the big view";
    EXPECT_EQ(log.find("error:"), std::string::npos) << log;
}

}  // namespace
