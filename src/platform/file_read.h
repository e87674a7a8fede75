#pragma once
// Reading a whole input file (a picture, a script, an events file) without hanging or running out of
// memory on something that is not a file: a FIFO, a device such as /dev/zero or a folder is refused,
// and so is a file larger than the caller's cap.
#include <cstddef>
#include <string>

namespace zd {

/// Reads the regular file at `path` into `out` (at most `maxBytes`). False with *error naming the
/// path and the cause (missing, not a regular file, too large, unreadable); `out` is then empty.
bool ReadRegularFile(const std::string& path, size_t maxBytes, std::string& out, std::string* error);

}  // namespace zd
