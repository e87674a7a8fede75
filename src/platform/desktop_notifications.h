#pragma once
// Local notifications on the desktop: the notification bridge keeps the schedule in a file of the
// data folder and shows each notification through the desktop's notification service once it is
// due, while the game runs. Notifications already overdue when the game starts are dropped: the
// player is back, so the invitation is moot.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/native_bridge.h"
#include "platform/repeated_failure.h"

namespace zd {

struct ScheduledNotification {
    int id = 0;
    int64_t dueUtc = 0;  // seconds since the epoch
    std::string title;
    std::string message;
    int64_t repeatSeconds = 0;  // 0: once
    bool operator==(const ScheduledNotification&) const = default;
};

/// Puts one notification on the desktop. Returns false (having logged why) when it cannot.
class NotificationShower {
  public:
    virtual ~NotificationShower() = default;
    virtual bool Show(const std::string& title, const std::string& message) = 0;
};

/// Freedesktop notifications over D-Bus (libnotify).
std::unique_ptr<NotificationShower> CreateDesktopNotificationShower(const std::string& appName);

class DesktopNotificationBridge : public NativeBridge {
  public:
    /// Loads the schedule from `scheduleFile` (a missing file is an empty schedule; an unreadable one
    /// is logged and replaced) and drops what is already due at `utcNow()`.
    DesktopNotificationBridge(std::string scheduleFile, std::function<int64_t()> utcNow,
                              std::unique_ptr<NotificationShower> shower);

    /// "SetNotification" (13 arguments), "SetRepeatingNotification" (12), "CancelNotification" (1).
    /// A call of another shape is logged as an error and changes nothing. A new notification
    /// replaces a scheduled one with the same id.
    void CallStatic(const std::string& className, const std::string& method,
                    const std::vector<JavaArg>& args) override;

    /// Shows what is due now (main loop); a repeating one is scheduled again.
    void Tick();

    const std::vector<ScheduledNotification>& schedule() const { return schedule_; }

  private:
    void Put(ScheduledNotification n);
    void Load();
    void Save() const;

    std::string file_;
    std::function<int64_t()> utcNow_;
    std::unique_ptr<NotificationShower> shower_;
    std::vector<ScheduledNotification> schedule_;
    RepeatedFailure showFailures_{3600};  // counted on the wall clock: one line an hour at most
};

}  // namespace zd
