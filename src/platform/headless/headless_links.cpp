/*
 * Supplies a link opener whose Open writes one info line to the log and returns, keeping no state.
 */
#include "platform/headless/headless_links.h"

#include "platform/log.h"

namespace zd {
namespace {

class HeadlessLinkOpener : public LinkOpener {
  public:
    void Open(const std::string& link) override { Log::Info("Would open " + link); }
};

}  // namespace

std::unique_ptr<LinkOpener> CreateHeadlessLinkOpener() {
    return std::make_unique<HeadlessLinkOpener>();
}

}  // namespace zd
