/*
 * Forwards notification requests to a static Java class through the native bridge and keeps no
 * state. Callers give times in seconds and colours as floats; both are converted here. The
 * arguments are positional, so their order and types must match the Java method.
 */
#include "game/ads/local_notification.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/native_bridge.h"

namespace zd {
namespace {

// Clamping first keeps the result within 0 to 255, so a channel cannot spill into its neighbour in
// ToRgb. 0.5 gives 127.5, rounded to 128.
int32_t Channel(float v) {
    return static_cast<int32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}
JavaArg Flag(bool on) {
    return JavaArg::Int(on ? 1 : 0);
}
constexpr const char* kSmallIcon = "notify_icon_small";

}  // namespace

// Red takes the high byte and alpha is dropped: white becomes 0xFFFFFF, pure red 0xFF0000.
int32_t LocalNotification::ToRgb(Color c) {
    return Channel(c.r) << 16 | Channel(c.g) << 8 | Channel(c.b);
}

void LocalNotification::SendNotification(int id, int64_t delay, const std::string& title,
                                         const std::string& message, Color bgColor, bool sound, bool vibrate,
                                         bool lights, const std::string& bigIcon,
                                         NotificationExecuteMode executeMode) {
    // Seconds become milliseconds in a 64-bit argument, as 32 bits would overflow from 2147484 s,
    // about 25 days. The message fills two consecutive parameters.
    NativeBridge::Get().CallStatic(
        fullClassName, "SetNotification",
        {JavaArg::Int(id), JavaArg::Long(delay * 1000), JavaArg::String(title), JavaArg::String(message),
         JavaArg::String(message), Flag(sound), Flag(vibrate), Flag(lights), JavaArg::String(bigIcon),
         JavaArg::String(kSmallIcon), JavaArg::Int(ToRgb(bgColor)),
         JavaArg::Int(static_cast<int>(executeMode)), JavaArg::String(mainActivityClassName)});
}

void LocalNotification::SendRepeatingNotification(int id, int64_t delay, int64_t timeout,
                                                  const std::string& title, const std::string& message,
                                                  Color bgColor, bool sound, bool vibrate, bool lights,
                                                  const std::string& bigIcon) {
    // Differs from the single form in its argument list: the repeat interval, also in
    // milliseconds, follows the two messages, and there is no execute mode.
    NativeBridge::Get().CallStatic(
        fullClassName, "SetRepeatingNotification",
        {JavaArg::Int(id), JavaArg::Long(delay * 1000), JavaArg::String(title), JavaArg::String(message),
         JavaArg::String(message), JavaArg::Long(timeout * 1000), Flag(sound), Flag(vibrate), Flag(lights),
         JavaArg::String(bigIcon), JavaArg::String(kSmallIcon), JavaArg::Int(ToRgb(bgColor)),
         JavaArg::String(mainActivityClassName)});
}

// Takes the id the notification was sent with.
void LocalNotification::CancelNotification(int id) {
    NativeBridge::Get().CallStatic(fullClassName, "CancelNotification", {JavaArg::Int(id)});
}

}  // namespace zd
