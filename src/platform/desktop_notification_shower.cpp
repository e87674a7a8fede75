/*
 * Shows notifications through libnotify. The library is set up in the constructor and shut down in
 * the destructor only if that worked; until then Show logs a warning and returns false.
 */
#include <libnotify/notify.h>

#include "platform/desktop_notifications.h"
#include "platform/log.h"

namespace zd {
namespace {

class LibnotifyShower : public NotificationShower {
  public:
    explicit LibnotifyShower(const std::string& appName) { ready_ = notify_init(appName.c_str()); }
    ~LibnotifyShower() override {
        if (ready_) notify_uninit();
    }
    bool Show(const std::string& title, const std::string& message) override {
        if (!ready_) {
            Log::Warning("Notifications: the desktop notification service is not reachable");
            return false;
        }
        NotifyNotification* n = notify_notification_new(title.c_str(), message.c_str(), nullptr);
        GError* error = nullptr;
        bool ok = notify_notification_show(n, &error);
        if (!ok) {
            // On failure the GError belongs to this code, so its message is copied into the log
            // text before it is freed.
            Log::Warning(std::string("Notifications: cannot show '") + title +
                         "': " + (error ? error->message : "unknown error"));
            if (error) g_error_free(error);
        } else {
            Log::Info("Notifications: shown '" + title + "'");
        }
        // Releases only the local object, on success and failure alike; a notification already
        // shown is held by the desktop's service.
        g_object_unref(G_OBJECT(n));
        return ok;
    }

  private:
    bool ready_ = false;
};

}  // namespace

std::unique_ptr<NotificationShower> CreateDesktopNotificationShower(const std::string& appName) {
    return std::make_unique<LibnotifyShower>(appName);
}

}  // namespace zd
