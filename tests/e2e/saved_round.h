#pragma once
// Reads a round the game saved, as a later start would, for end-to-end checks that no save is torn.
#include <cstdint>
#include <string>

#include "game/core/round_save.h"
#include "platform/file_read.h"

namespace zd::test {

/// Whether the round file at `path` reads and decodes whole; why not in `why`.
inline bool SavedRoundDecodes(const std::string& path, std::string* why) {
    std::string bytes;
    if (!zd::ReadRegularFile(path, 256u << 20, bytes, why)) return false;
    zd::RoundSnapshot round;
    return zd::DecodeRound(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), &round, why);
}

}  // namespace zd::test
