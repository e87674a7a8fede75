/*
 * Drives DesktopNotificationBridge through CallStatic with Java-style arguments and checks its
 * schedule, its log lines and what it shows. The fixture supplies what the bridge depends on: a
 * JSON file in a folder per test, a clock that reads `now`, and a shower that records titles. A
 * launch of the game is a new bridge on the same file, so what one Launch finds of an earlier one
 * has come from disk. Time passes by changing `now`, and Tick shows what has fallen due.
 */
#include "platform/desktop_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"

using namespace zd;

namespace {

// Kept apart from RecordingShower because each bridge owns its shower, while the recorded titles
// must outlast the bridge.
struct Shown {
    std::vector<std::string> titles;
};

class RecordingShower : public NotificationShower {
  public:
    explicit RecordingShower(Shown& s) : s_(s) {}
    bool Show(const std::string& title, const std::string&) override {
        s_.titles.push_back(title);
        return true;
    }

  private:
    Shown& s_;
};

// The bridge matches a call by the number and types of its arguments, so the order here must
// follow the method's signature. The delay is in milliseconds.
std::vector<JavaArg> SetArgs(int id, int64_t delayMs, const std::string& title) {
    return {JavaArg::Int(id),
            JavaArg::Long(delayMs),
            JavaArg::String(title),
            JavaArg::String("text"),
            JavaArg::String("text"),
            JavaArg::Int(1),
            JavaArg::Int(1),
            JavaArg::Int(1),
            JavaArg::String(""),
            JavaArg::String("notify_icon_small"),
            JavaArg::Int(16777215),
            JavaArg::Int(0),
            JavaArg::String("Activity")};
}

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The log is shared by the whole process; clearing it keeps Log::Contains from finding
        // lines of an earlier test.
        Log::SetStderr(false);
        Log::Clear();
        dir = std::filesystem::temp_directory_path() /
              ("zd_notify_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // A run that was cut off may have left its folder, and an old schedule in it would be
        // loaded at launch.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::unique_ptr<DesktopNotificationBridge> Launch() {
        return std::make_unique<DesktopNotificationBridge>((dir / "notifications.json").string(),
                                                           [this] { return now; },
                                                           std::make_unique<RecordingShower>(shown));
    }
    std::filesystem::path dir;
    int64_t now = 1'800'000'000;
    Shown shown;
};

TEST_F(DesktopNotificationsTest, AScheduledNotificationIsKeptShownWhenDueAndReplacedBySameId) {
    auto bridge = Launch();
    bridge->CallStatic("cls", "SetNotification", SetArgs(2221, 43200000, "first"));
    bridge->CallStatic("cls", "SetNotification", SetArgs(2221, 3600000, "Congratulations"));
    ASSERT_EQ(bridge->schedule().size(), 1u);
    // The second call has the same id, so its 3600000 ms / 1000 = 3600 seconds replace the twelve
    // hours of the first.
    EXPECT_EQ(bridge->schedule()[0].dueUtc, now + 3600);
    EXPECT_TRUE(Log::Contains(LogLevel::Info,
                              "Native call cls.SetNotification(int 2221, long 3600000, String "
                              "\"Congratulations\""));
    // Kept across launches.
    bridge = Launch();
    // The new bridge is built before the assignment destroys the old one, so the schedule must be
    // on disk as soon as the call returns, not when the bridge goes away.
    ASSERT_EQ(bridge->schedule().size(), 1u);
    now += 3599;
    bridge->Tick();
    EXPECT_TRUE(shown.titles.empty());
    // The due second itself counts: nothing shows after 3599 seconds, and after 3600 the
    // notification appears and leaves the schedule.
    now += 1;
    bridge->Tick();
    EXPECT_EQ(shown.titles, std::vector<std::string>{"Congratulations"});
    EXPECT_TRUE(bridge->schedule().empty());
}

TEST_F(DesktopNotificationsTest, WhatFellDueWhileTheGameWasClosedIsDroppedAtLaunch) {
    Launch()->CallStatic("cls", "SetNotification", SetArgs(1, 60000, "soon"));
    Launch()->CallStatic("cls", "SetNotification", SetArgs(2, 7200000, "later"));
    // Puts the first notification 60 seconds past due and leaves the second 7080 seconds to go.
    now += 120;
    auto bridge = Launch();
    ASSERT_EQ(bridge->schedule().size(), 1u);
    EXPECT_EQ(bridge->schedule()[0].title, "later");
    bridge->Tick();
    EXPECT_TRUE(shown.titles.empty());
}

TEST_F(DesktopNotificationsTest, CallsOfAnotherShapeChangeNothing) {
    auto bridge = Launch();
    auto shortList = SetArgs(3, 1000, "x");
    shortList.pop_back();
    auto wrongType = SetArgs(3, 1000, "x");
    // The same number as an int instead of a long is enough to miss the method.
    wrongType[1] = JavaArg::Int(1000);
    for (const auto& args : {shortList, wrongType}) bridge->CallStatic("cls", "SetNotification", args);
    bridge->CallStatic("cls", "Explode", {});
    EXPECT_TRUE(bridge->schedule().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Error, "no method SetNotification takes these arguments"));
    bridge->CallStatic("cls", "SetNotification", SetArgs(3, 1000, "x"));
    bridge->CallStatic("cls", "CancelNotification", {JavaArg::Int(3)});
    EXPECT_TRUE(bridge->schedule().empty());
}

TEST_F(DesktopNotificationsTest, AnUnreadableScheduleIsLoggedAndReplaced) {
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // Launch reads it.
    std::ofstream(dir / "notifications.json") << "{not json";
    auto bridge = Launch();
    EXPECT_TRUE(bridge->schedule().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot be read"));
    bridge->CallStatic("cls", "SetNotification", SetArgs(4, 1000, "x"));
    // A fresh bridge reads the entry back, which shows that the unreadable file was overwritten.
    EXPECT_EQ(Launch()->schedule().size(), 1u);
}

TEST(JavaArgs, EachArgumentIsWrittenWithItsJavaType) {
    EXPECT_EQ(DescribeNativeCall(
                  "a.B", "M", {JavaArg::Int(-1), JavaArg::Long(43200000), JavaArg::String("say \"hi\"\n")}),
              "Native call a.B.M(int -1, long 43200000, String \"say \\\"hi\\\"\\n\")");
}

}  // namespace
