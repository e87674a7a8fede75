/*
 * Drives a notification bridge through calls given as class name, method name and typed arguments,
 * and checks what it schedules, shows and logs. The bridge keeps its schedule in a JSON file and
 * shows due entries when Tick is called. The fixture supplies the clock and the shower, so a test
 * moves time by adding to a number and then ticking. Building a second bridge on the same file
 * stands for a new launch of the game.
 */
#include "platform/desktop_notifications.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"

using namespace zd;

namespace {

// The bridge owns its shower, so the record lives out here, where the test can read it and where
// it outlasts a relaunch.
struct Shown {
    std::vector<std::string> titles;
    bool refuse = false;  // a desktop without a notification service
};

class RecordingShower : public NotificationShower {
  public:
    explicit RecordingShower(Shown& s) : s_(s) {}
    bool Show(const std::string& title, const std::string&) override {
        if (s_.refuse) return false;
        s_.titles.push_back(title);
        return true;
    }

  private:
    Shown& s_;
};

// Arguments are matched by count and type, so the order and the Int or Long of each entry matter.
// Only id, delay and title vary between tests; the delay is in milliseconds.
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

// Also thirteen arguments, like SetArgs, but with a Long repeat interval in sixth place and one
// Int fewer before the last string.
std::vector<JavaArg> RepeatArgs(int id, int64_t delayMs, int64_t everyMs, const std::string& title) {
    return {JavaArg::Int(id),
            JavaArg::Long(delayMs),
            JavaArg::String(title),
            JavaArg::String("text"),
            JavaArg::String("text"),
            JavaArg::Long(everyMs),
            JavaArg::Int(1),
            JavaArg::Int(1),
            JavaArg::Int(1),
            JavaArg::String(""),
            JavaArg::String("notify_icon_small"),
            JavaArg::Int(16777215),
            JavaArg::String("Activity")};
}

class DesktopNotificationsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Log::SetStderr(false);
        // The log is shared by the whole process, so lines from an earlier test could satisfy a
        // Contains check here.
        Log::Clear();
        dir = std::filesystem::temp_directory_path() /
              ("zd_notify_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        // The folder name is the same on each run of a test, so a schedule left by an interrupted
        // run would otherwise be loaded.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::unique_ptr<DesktopNotificationBridge> Launch() {
        // The clock reads now through this at the time of the call, so changing the field moves
        // time for a bridge that already exists.
        return std::make_unique<DesktopNotificationBridge>((dir / "notifications.json").string(),
                                                           [this] { return now; },
                                                           std::make_unique<RecordingShower>(shown));
    }
    std::filesystem::path dir;
    // Seconds since 1970, while the delays passed in calls are milliseconds.
    int64_t now = 1'800'000'000;
    Shown shown;
};

TEST_F(DesktopNotificationsTest, AScheduledNotificationIsKeptShownWhenDueAndReplacedBySameId) {
    auto bridge = Launch();
    bridge->CallStatic("cls", "SetNotification", SetArgs(2221, 43200000, "first"));
    bridge->CallStatic("cls", "SetNotification", SetArgs(2221, 3600000, "Congratulations"));
    ASSERT_EQ(bridge->schedule().size(), 1u);
    EXPECT_EQ(bridge->schedule()[0].dueUtc, now + 3600);
    EXPECT_TRUE(Log::Contains(LogLevel::Info,
                              "Native call cls.SetNotification(int 2221, long 3600000, String "
                              "\"Congratulations\""));
    // Kept across launches.
    bridge = Launch();
    // The new bridge was built before the assignment destroyed the old one, so the entry had been
    // written by the call itself, not on destruction.
    ASSERT_EQ(bridge->schedule().size(), 1u);
    now += 3599;
    bridge->Tick();
    EXPECT_TRUE(shown.titles.empty());
    // The due second itself counts: nothing is shown at 3599 seconds, and the notification appears
    // at 3600.
    now += 1;
    bridge->Tick();
    EXPECT_EQ(shown.titles, std::vector<std::string>{"Congratulations"});
    EXPECT_TRUE(bridge->schedule().empty());
}

TEST_F(DesktopNotificationsTest, WhatFellDueWhileTheGameWasClosedIsDroppedAtLaunch) {
    Launch()->CallStatic("cls", "SetNotification", SetArgs(1, 60000, "soon"));
    Launch()->CallStatic("cls", "SetNotification", SetArgs(2, 7200000, "later"));
    // The first entry was due after 60 seconds and is now 60 late; the second, due after 7200, is
    // still ahead.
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
    // One list is an argument short; the other has the right length but an Int where the delay
    // must be a Long.
    shortList.pop_back();
    auto wrongType = SetArgs(3, 1000, "x");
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
    std::ofstream(dir / "notifications.json") << "{not json";
    auto bridge = Launch();
    EXPECT_TRUE(bridge->schedule().empty());
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "cannot be read"));
    bridge->CallStatic("cls", "SetNotification", SetArgs(4, 1000, "x"));
    // A further launch reads the entry back, which shows that the damaged file was overwritten
    // with a readable one.
    EXPECT_EQ(Launch()->schedule().size(), 1u);
}

// Planted or damaged schedules: none may hang the launch (the catch-up once looped for ever on a
// negative repeat) or overflow; an entry out of range is dropped with a line, the rest is kept.
TEST_F(DesktopNotificationsTest, ASchedulePlantedWithTimesOutOfRangeNeitherHangsNorOverflows) {
    const struct {
        const char* name;
        const char* entry;
    } cases[] = {
        {"negative repeat, due in the past",
         R"({"id": 1, "due": 1, "title": "t", "message": "m", "repeat": -1})"},
        {"due far before 1970", R"({"id": 1, "due": -9000000000000000000, "title": "t", "message": "m"})"},
        {"due as -9e18", R"({"id": 1, "due": -9e18, "title": "t", "message": "m", "repeat": 60})"},
        {"repeat at int64's top",
         R"({"id": 1, "due": 1, "title": "t", "message": "m", "repeat": 9223372036854775807})"},
        {"due at int64's top",
         R"({"id": 1, "due": 9223372036854775807, "title": "t", "message": "m", "repeat": 60})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this, the warning from an earlier case would satisfy the check below.
        Log::Clear();
        std::ofstream(dir / "notifications.json", std::ios::trunc)
            << R"({"notifications": [)" << c.entry
            << R"(, {"id": 2, "due": 1, "title": "kept", "message": "m", "repeat": 86400}]})";
        auto bridge = Launch();
        EXPECT_TRUE(Log::Contains(LogLevel::Warning, "out of range; it is dropped"));
        ASSERT_EQ(bridge->schedule().size(), 1u);
        // A daily reminder last due in 1970 comes round once, at its next time after now.
        const ScheduledNotification& kept = bridge->schedule()[0];
        EXPECT_EQ(kept.title, "kept");
        EXPECT_GT(kept.dueUtc, now);
        EXPECT_LE(kept.dueUtc, now + 86400);
        // Whole days are added to the old due time, so the time of day is kept. From due 1, 20834
        // days give 1800057601, the first such time after 1800000000.
        EXPECT_EQ((kept.dueUtc - 1) % 86400, 0);
    }
    // Calls with delays or repeats past any due time are refused rather than added up.
    auto bridge = Launch();
    // The last case left entry 2 in the file; it has to go so that an empty schedule proves the
    // three refusals.
    bridge->CallStatic("cls", "CancelNotification", {JavaArg::Int(2)});
    bridge->CallStatic("cls", "SetNotification", SetArgs(5, INT64_MAX, "never"));
    bridge->CallStatic("cls", "SetRepeatingNotification", RepeatArgs(6, 1000, INT64_MAX, "often"));
    bridge->CallStatic("cls", "SetRepeatingNotification", RepeatArgs(6, INT64_MAX, 60000, "late"));
    EXPECT_TRUE(bridge->schedule().empty());
}

TEST_F(DesktopNotificationsTest, ARepeatingReminderThatCannotBeShownWarnsAtALimitedRate) {
    auto bridge = Launch();
    bridge->CallStatic("cls", "SetRepeatingNotification", RepeatArgs(7, 60000, 60000, "every minute"));
    ASSERT_EQ(bridge->schedule().size(), 1u);
    shown.refuse = true;
    Log::Clear();
    for (int minute = 0; minute < 120; ++minute) {
        // The clock moves by exactly one repeat, so the reminder falls due at each of the 120
        // ticks.
        now += 60;
        bridge->Tick();
    }
    int warnings = 0;
    for (const LogEntry& e : Log::Entries()) warnings += e.level == LogLevel::Warning;
    // Two hours of a refusing desktop: the first failure, then one line an hour.
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, 3);
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "could not be shown"));
    // A refused showing does not use up the reminder: it stays scheduled and moves on to a later
    // time.
    ASSERT_EQ(bridge->schedule().size(), 1u);
    EXPECT_GT(bridge->schedule()[0].dueUtc, now);
}

TEST(JavaArgs, EachArgumentIsWrittenWithItsJavaType) {
    // Quotes and the line break come out escaped, so text from a caller cannot split the log line
    // or end its string early.
    EXPECT_EQ(DescribeNativeCall(
                  "a.B", "M", {JavaArg::Int(-1), JavaArg::Long(43200000), JavaArg::String("say \"hi\"\n")}),
              "Native call a.B.M(int -1, long 43200000, String \"say \\\"hi\\\"\\n\")");
}

}  // namespace
