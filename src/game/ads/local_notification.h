#pragma once
// The bridge to the phone's local-notification plugin: each call is one static Java method of
// `fullClassName` with a fixed, typed argument list.
#include <cstdint>
#include <string>

#include "engine/math.h"
#include "game/core/game_identity.h"

namespace zd {

class LocalNotification {
  public:
    /// The delivery precision asked of the device.
    enum class NotificationExecuteMode { Inexact = 0, Exact = 1, ExactAndAllowWhileIdle = 2 };

    /// The plugin's Java class and the activity it opens, both in the game's own package.
    static inline std::string fullClassName = std::string(kGameIdentifier) + ".LocalNotification";
    static inline std::string mainActivityClassName = std::string(kGameIdentifier) + ".ZireDazivActivity";

    /// One notification `delay` seconds from now ("SetNotification", 13 arguments).
    static void SendNotification(int id, int64_t delay, const std::string& title, const std::string& message,
                                 Color bgColor, bool sound = true, bool vibrate = true, bool lights = true,
                                 const std::string& bigIcon = "",
                                 NotificationExecuteMode executeMode = NotificationExecuteMode::Inexact);
    /// A notification repeated every `timeout` seconds ("SetRepeatingNotification").
    static void SendRepeatingNotification(int id, int64_t delay, int64_t timeout, const std::string& title,
                                          const std::string& message, Color bgColor, bool sound = true,
                                          bool vibrate = true, bool lights = true,
                                          const std::string& bigIcon = "");
    static void CancelNotification(int id);

    /// 0xRRGGBB of a colour (alpha dropped): opaque white is 16777215.
    static int32_t ToRgb(Color c);
};

}  // namespace zd
