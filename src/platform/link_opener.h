#pragma once
// Opening a link with the device: a web address in the browser, a mail link in the mail app.
#include <memory>
#include <string>

namespace zd {

class LinkOpener {
  public:
    virtual ~LinkOpener() = default;
    /// Hands the link to the device as one argument, never through a shell. A link the device
    /// cannot open is logged; nothing is reported back to the game.
    virtual void Open(const std::string& link) = 0;
};

}  // namespace zd
