// The album turned by a finger, as by its arrows: across the big photo a swipe to the left shows the
// next photo and to the right the one before; across the thumbnails it turns the page. A short or
// mostly upright drag turns nothing, and a drag that starts on a thumbnail does not open it.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/image.h"
#include "salon_session.h"

using namespace zd::test;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

// A data folder whose album holds `count` photos, as the gallery names them.
std::string AlbumOf(const std::string& dir, int count) {
    const std::string album = dir + "/start/Pictures/Orelia Zire Daziv";
    fs::remove_all(dir + "/start");
    fs::create_directories(album);
    for (int n = 1; n <= count; ++n) {
        zd::Image img;
        img.width = 320;
        img.height = 180;
        img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 255);
        for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = static_cast<uint8_t>(n * 20);
        EXPECT_TRUE(zd::WritePng(
            album + "/Orelia Zire Daziv 2026-12-23 10-00-00_" + std::to_string(n) + ".png", img));
    }
    return dir + "/start";
}

class AlbumSwipe : public ::testing::Test {
  protected:
    void Open(int photos) {
        start = AlbumOf(s.dir(), photos);
        s.Mark("menu");
        s.RunFrom(start);
        const json album = SalonSession::Calling(s.Map("menu"), "PushPanel", "Album");
        ASSERT_TRUE(album.is_object());
        s.Tap(album, 40);
    }
    void Swipe(std::pair<double, double> from, double dx, double dy) {
        std::vector<std::pair<double, double>> points;
        for (int k = 0; k <= 12; ++k) points.push_back({from.first + dx * k / 12, from.second + dy * k / 12});
        s.Stroke(points, 30);
    }
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        const std::string& log = s.log();
        for (size_t at = log.find("Album: photo "); at != std::string::npos;
             at = log.find("Album: photo ", at + 1))
            out.push_back(log.substr(at + 13, log.find('\n', at) - at - 13));
        return out;
    }
    static int Cells(const json& map) {
        int n = 0;
        for (int k = 0; k < 8; ++k) n += Widget(map, "/Grid/" + std::to_string(k) + "/Frame").is_object();
        return n;
    }
    SalonSession s{"album-swipe-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::string start;
};

TEST_F(AlbumSwipe, ASwipeAcrossTheBigPhotoTurnsToTheNextAndBack) {
    ASSERT_NO_FATAL_FAILURE(Open(3));
    s.Mark("album");
    s.RunFrom(start);
    const json cell = SalonSession::Calling(s.Map("album"), "OnCellClicked", "0");
    ASSERT_TRUE(cell.is_object());
    s.Tap(cell, 30);
    s.Mark("big");
    s.RunFrom(start);
    const json photo = Widget(s.Map("big"), "/Big/Photo");
    ASSERT_TRUE(photo.is_object());
    const auto at = SalonSession::Centre(photo);
    Swipe(at, -300, 0);    // the next photo: 2 of 3
    Swipe(at, -300, 0);    // 3 of 3
    Swipe(at, -300, 0);    // the last one: nothing further
    Swipe(at, 300, 0);     // back to 2
    Swipe(at, -40, 0);     // too short
    Swipe(at, -150, 200);  // more up than across
    s.Mark("end");
    s.RunFrom(start);
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1 of 3", "2 of 3", "3 of 3", "2 of 3"}));
    EXPECT_TRUE(Widget(s.Map("end"), "/Big/Photo").is_object()) << "still in the big view";
    EXPECT_EQ(s.log().find("error:"), std::string::npos) << s.log();
}

TEST_F(AlbumSwipe, ASwipeAcrossTheThumbnailsTurnsThePage) {
    ASSERT_NO_FATAL_FAILURE(Open(10));
    s.Mark("page1");
    s.RunFrom(start);
    const json first = Widget(s.Map("page1"), "/Grid/1/Thumb");
    ASSERT_TRUE(first.is_object());
    const auto at = SalonSession::Centre(first);
    Swipe(at, -300, 0);  // from a thumbnail: the second page, two photos
    s.Mark("page2");
    Swipe(at, -300, 0);  // the last page: nothing further
    s.Mark("still2");
    Swipe(at, 300, 0);  // back to the first page
    s.Mark("back");
    s.RunFrom(start);
    EXPECT_EQ(Cells(s.Map("page1")), 8);
    EXPECT_EQ(Cells(s.Map("page2")), 2);
    EXPECT_EQ(Cells(s.Map("still2")), 2);
    EXPECT_EQ(Cells(s.Map("back")), 8);
    EXPECT_TRUE(Widget(s.Map("page2"), "/Big/Photo").is_null()) << "a drag from a thumbnail does not open it";
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(s.log().find("error:"), std::string::npos) << s.log();
}

}  // namespace
