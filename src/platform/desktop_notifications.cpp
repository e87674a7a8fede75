/*
 * Keeps a list of reminders in memory and mirrors it to a JSON file. CallStatic turns Java-style
 * calls into entries, Put stores them by id, and Tick shows what has fallen due, then moves or
 * removes it. The file is read only in the constructor, while calls and Tick write it after
 * changing the list. Due times are UTC seconds taken from utcNow_, whereas delays and intervals
 * arrive in milliseconds.
 */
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
    // Repeating entries move on in whole intervals and so keep their rhythm: due 100, every 60,
    // now 250 gives 280. This move alone is not saved, as the next start can work it out again
    // from the old time.
    for (auto& n : schedule_)
        while (n.repeatSeconds && n.dueUtc <= now) n.dueUtc += n.repeatSeconds;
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
    if (method == "SetNotification" &&
        Shape(args, {Type::Int, Type::Long, Type::String, Type::String, Type::String, Type::Int, Type::Int,
                     Type::Int, Type::String, Type::String, Type::Int, Type::Int, Type::String})) {
        // The delay is cut to whole seconds, so 90500 becomes 90. Only the id, delay, title and
        // message are used; the other arguments just have to be of the right type.
        Put({static_cast<int>(args[0].number), now + args[1].number / 1000, args[2].text, args[3].text, 0});
    } else if (method == "SetRepeatingNotification" &&
               Shape(args,
                     {Type::Int, Type::Long, Type::String, Type::String, Type::String, Type::Long, Type::Int,
                      Type::Int, Type::Int, Type::String, Type::String, Type::Int, Type::String})) {
        // An interval under 1000 comes out as 0, which in an entry means "once", so it is refused
        // here.
        int64_t every = args[5].number / 1000;
        if (every <= 0) {
            Log::Error("Notifications: a repeating notification needs a repeat interval above 0");
            return;
        }
        Put({static_cast<int>(args[0].number), now + args[1].number / 1000, args[2].text, args[3].text,
             every});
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
        // The result is not used: a notification that could not be shown still counts as done and
        // is not tried again. Without a shower the schedule simply moves on.
        if (shower_) shower_->Show(it->title, it->message);
        changed = true;
        // Missed rounds are not made up for: due 100, every 60, now 250 shows once and waits for
        // 280.
        if (it->repeatSeconds) {
            while (it->dueUtc <= now) it->dueUtc += it->repeatSeconds;
            ++it;
        } else {
            it = schedule_.erase(it);
        }
    }
    // One write covers everything that fell due in this call, and a call with nothing due does not
    // touch the disk.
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
        // A missing key or a value of the wrong type throws. The handler then clears the entries
        // already added, so a broken file gives an empty schedule and not a part of one. Only
        // "repeat" may be absent, which means once.
        auto j = nlohmann::json::parse(text);
        for (const auto& e : j.at("notifications"))
            schedule_.push_back({e.at("id").get<int>(), e.at("due").get<int64_t>(),
                                 e.at("title").get<std::string>(), e.at("message").get<std::string>(),
                                 e.value("repeat", int64_t{0})});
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
