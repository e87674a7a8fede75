/*
 * Turns the program folder into its sibling resource folder, for example `/opt/g/bin` into
 * `/opt/g/share/zire-daziv`, once the disk confirms it.
 */
#include "app/resource_folders.h"

#include <filesystem>

namespace zd {

std::optional<std::string> InstalledResourceFolder(const std::string& programFolder) {
    if (programFolder.empty()) return std::nullopt;
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path share = fs::path(programFolder) / ".." / "share" / "zire-daziv";
    if (!fs::is_directory(share, ec)) return std::nullopt;
    // If resolving fails, the textual form still drops the `..`.
    fs::path clean = fs::weakly_canonical(share, ec);
    return ec ? share.lexically_normal().string() : clean.string();
}

}  // namespace zd
