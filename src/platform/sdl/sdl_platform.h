#pragma once
// The desktop backend: an SDL2 window with mouse, touch and keys, SDL2_mixer sound (silent when the
// machine has no sound device), the machine's clocks, and links handed to the desktop's opener.
#include <memory>
#include <string>

#include "platform/platform.h"

namespace zd {

/// Opens the desktop platform. Returns false, with the reason in *error, when no window can be
/// opened (no display), so the caller can run headless instead; `out` is then left as it was.
bool CreateSdlPlatform(Platform& out, std::string* error);

/// Opens links with the desktop's opener (started without a shell); logs "Opening link: LINK".
std::unique_ptr<LinkOpener> CreateSdlLinkOpener();

/// The folder the running program lives in, with a trailing '/', or "" when it cannot be told.
std::string ProgramFolder();

}  // namespace zd
