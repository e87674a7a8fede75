#pragma once
// The button handlers autoplay finds its controls by, each with the type that registers it. The game
// checks them against the type registry before the first frame, so a renamed handler stops the run
// at start instead of leaving a round stuck half-way.
#include <span>
#include <string>
#include <vector>

namespace zd {

struct AutoplayHandler {
    const char* type;
    const char* method;
};

/// Every handler autoplay looks for.
std::span<const AutoplayHandler> AutoplayHandlers();

/// Whether autoplay's table lists `method` (a look-up by a name outside it is a mistake in autoplay).
bool IsAutoplayHandler(const std::string& method);

/// The handlers ("Type.Method") that no registered type offers; empty when every one is there.
std::vector<std::string> MissingHandlers(std::span<const AutoplayHandler> handlers);

}  // namespace zd
