#pragma once
// The saved-values check: what the game holds must read back from its file.
#include <optional>
#include <string>

namespace zd {

/// Commits the settings, reads the file at `path` on its own connection (read-only) and compares
/// every value with the store. None when all read back; otherwise what does not.
std::optional<std::string> SavedValuesMismatch(const std::string& path);

}  // namespace zd
