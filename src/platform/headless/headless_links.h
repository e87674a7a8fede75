#pragma once
// Links in a headless run: logged ("Would open LINK"), never opened.
#include <memory>

#include "platform/link_opener.h"

namespace zd {

/// Logs "Would open LINK" and opens nothing.
std::unique_ptr<LinkOpener> CreateHeadlessLinkOpener();

}  // namespace zd
