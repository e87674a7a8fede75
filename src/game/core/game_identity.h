#pragma once
// The game's own identifier, as the stores and the device know it (the engine names no app).
#include <string_view>

namespace zd {

inline constexpr std::string_view kGameIdentifier = "com.orelia.zirezaviv";

}  // namespace zd
