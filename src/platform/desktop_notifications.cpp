#include "platform/desktop_notifications.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/file_read.h"
#include "platform/log.h"
#include "platform/safe_file.h"

namespace zd {
namespace {

// A schedule holds a few reminders; anything larger is not ours.
constexpr size_t kMaxScheduleBytes = 1u << 20;
// Times and intervals the game would ever set: a due time between 1970 and the year 10000, a
// repeat of up to ten years. Anything outside came from a damaged or planted file, and keeping
// the sums far from int64's edge means no catch-up or delay can overflow.
constexpr int64_t kMaxDueUtc = 253402300799;  // 9999-12-31T23:59:59
constexpr int64_t kMaxRepeatSeconds = 10LL * 366 * 24 * 3600;

bool DueInRange(int64_t due) {
    return due >= 0 && due <= kMaxDueUtc;
}

// The first due time after `now` of a reminder that repeats, in one step however far behind it is:
// a reminder missed a thousand times is shown once, not a thousand times.
int64_t NextDueAfter(int64_t due, int64_t every, int64_t now) {
    if (due > now) return due;
    return due + ((now - due) / every + 1) * every;
}

}  // namespace
namespace {

using Type = JavaArg::Type;

// Count, order and types must all match. The size test comes first because it keeps args[i++] in
// range, and CallStatic relies on the result before it reads arguments by index.
bool Shape(const std::vector<JavaArg>& args, std::initializer_list<Type> types) {
    if (args.size() != types.size()) return false;
    size_t i = 0;
    for (Type t : types)
        if (args[i++].type != t) return false;
    return true;
}

}  // namespace

DesktopNotificationBridge::DesktopNotificationBridge(std::string scheduleFile,
                                                     std::function<int64_t()> utcNow,
                                                     std::unique_ptr<NotificationShower> shower)
    : file_(std::move(scheduleFile)), utcNow_(std::move(utcNow)), shower_(std::move(shower)) {
    Load();
    int64_t now = utcNow_();
    size_t before = schedule_.size();
    std::erase_if(schedule_,
                  [now](const ScheduledNotification& n) { return n.dueUtc <= now && !n.repeatSeconds; });
    if (DueInRange(now))
        for (auto& n : schedule_)
            if (n.repeatSeconds) n.dueUtc = NextDueAfter(n.dueUtc, n.repeatSeconds, now);
    if (schedule_.size() != before) {
        Log::Info("Notifications: dropped " + std::to_string(before - schedule_.size()) +
                  " that fell due while the game was closed");
        Save();
    }
}

void DesktopNotificationBridge::CallStatic(const std::string& className, const std::string& method,
                                           const std::vector<JavaArg>& args) {
    Log::Info(DescribeNativeCall(className, method, args));
    const int64_t now = utcNow_();
    // A delay beyond any due time the schedule keeps is refused before it is added to the clock.
    auto dueIn = [now](int64_t delayMs, int64_t& due) {
        const int64_t delay = delayMs / 1000;
        if (delay < 0 || !DueInRange(now) || delay > kMaxDueUtc - now) {
            Log::Error("Notifications: a delay of " + std::to_string(delayMs) +
                       " ms is out of range; nothing was scheduled");
            return false;
        }
        due = now + delay;
        return true;
    };
    int64_t due = 0;
    if (method == "SetNotification" &&
        Shape(args, {Type::Int, Type::Long, Type::String, Type::String, Type::String, Type::Int, Type::Int,
                     Type::Int, Type::String, Type::String, Type::Int, Type::Int, Type::String})) {
        if (!dueIn(args[1].number, due)) return;
        Put({static_cast<int>(args[0].number), due, args[2].text, args[3].text, 0});
    } else if (method == "SetRepeatingNotification" &&
               Shape(args,
                     {Type::Int, Type::Long, Type::String, Type::String, Type::String, Type::Long, Type::Int,
                      Type::Int, Type::Int, Type::String, Type::String, Type::Int, Type::String})) {
        int64_t every = args[5].number / 1000;
        if (every <= 0 || every > kMaxRepeatSeconds) {
            Log::Error(
                "Notifications: a repeating notification needs a repeat interval from 1 s to ten "
                "years, not " +
                std::to_string(args[5].number) + " ms");
            return;
        }
        if (!dueIn(args[1].number, due)) return;
        Put({static_cast<int>(args[0].number), due, args[2].text, args[3].text, every});
    } else if (method == "CancelNotification" && Shape(args, {Type::Int})) {
        std::erase_if(schedule_, [&](const ScheduledNotification& n) { return n.id == args[0].number; });
        Save();
    } else {
        Log::Error("Notifications: no method " + method + " takes these arguments; nothing was scheduled");
    }
}

void DesktopNotificationBridge::Put(ScheduledNotification n) {
    // Removing the old entry first keeps ids unique; the replacement goes to the end of the list.
    std::erase_if(schedule_, [&](const ScheduledNotification& o) { return o.id == n.id; });
    schedule_.push_back(std::move(n));
    Save();
}

void DesktopNotificationBridge::Tick() {
    const int64_t now = utcNow_();
    bool changed = false;
    for (auto it = schedule_.begin(); it != schedule_.end();) {
        if (it->dueUtc > now) {
            ++it;
            continue;
        }
        const bool shown = !shower_ || shower_->Show(it->title, it->message);
        changed = true;
        if (it->repeatSeconds) {
            // A desktop that refuses every showing would log once per repeat, for ever.
            const double seconds = static_cast<double>(now);
            if (!shown) {
                if (auto line = showFailures_.Failed(
                        seconds, "Notifications: a repeating reminder could not be shown"))
                    Log::Warning(*line);
            } else if (auto line = showFailures_.Succeeded()) {
                Log::Info("Notifications: " + *line);
            }
            if (DueInRange(now)) it->dueUtc = NextDueAfter(it->dueUtc, it->repeatSeconds, now);
            ++it;
        } else {
            it = schedule_.erase(it);
        }
    }
    if (changed) Save();
}

void DesktopNotificationBridge::Load() {
    if (!std::filesystem::exists(file_)) return;
    std::string text, error;
    if (!ReadRegularFile(file_, kMaxScheduleBytes, text, &error)) {
        Log::Warning("Notifications: the schedule cannot be read (" + error + "); starting with none");
        return;
    }
    try {
        auto j = nlohmann::json::parse(text);
        for (const auto& e : j.at("notifications")) {
            ScheduledNotification n{e.at("id").get<int>(), 0, e.at("title").get<std::string>(),
                                    e.at("message").get<std::string>(), 0};
            // A due time or repeat out of range (a negative repeat, -9e18, a float) drops only
            // that reminder.
            const auto& due = e.at("due");
            const auto repeat = e.value("repeat", nlohmann::json(0));
            const bool whole = due.is_number_integer() && repeat.is_number_integer();
            n.dueUtc = whole ? due.get<int64_t>() : -1;
            n.repeatSeconds = whole ? repeat.get<int64_t>() : -1;
            if (!DueInRange(n.dueUtc) || n.repeatSeconds < 0 || n.repeatSeconds > kMaxRepeatSeconds) {
                Log::Warning("Notifications: reminder " + std::to_string(n.id) + " in '" + file_ +
                             "' has a due time " + Log::Excerpt(due.dump()) + " or repeat " +
                             Log::Excerpt(repeat.dump()) + " out of range; it is dropped");
                continue;
            }
            schedule_.push_back(std::move(n));
        }
    } catch (const std::exception& e) {
        schedule_.clear();
        Log::Warning("Notifications: the schedule '" + file_ + "' cannot be read (" + e.what() +
                     "); starting with none");
    }
}

void DesktopNotificationBridge::Save() const {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& n : schedule_)
        list.push_back({{"id", n.id},
                        {"due", n.dueUtc},
                        {"title", n.title},
                        {"message", n.message},
                        {"repeat", n.repeatSeconds}});
    // Written aside and renamed, so a crash never leaves half a schedule.
    const std::string text = nlohmann::json{{"notifications", list}}.dump(1) + "\n";
    SafeFile out;
    std::string error;
    // Each step runs only if the one before succeeded, so nothing is committed after a failed
    // write. A failure is logged, and the list in memory stays in use.
    if (!out.Open(file_, &error) || !out.Write(text.data(), text.size(), &error) || !out.Commit(&error))
        Log::Warning("Notifications: cannot write the schedule '" + file_ + "': " + error);
}

}  // namespace zd
