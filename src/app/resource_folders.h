#pragma once
// Where the game reads its pictures, sounds, scene and templates from.
#include <optional>
#include <string>

namespace zd {

/// An installed game keeps its resources in `share/zire-daziv/` beside the `bin/` folder it runs
/// from, wherever the whole prefix was moved to. Returns that folder when it exists; none for a
/// development build, which reads the build tree's pictures and the source assets instead.
std::optional<std::string> InstalledResourceFolder(const std::string& programFolder);

}  // namespace zd
