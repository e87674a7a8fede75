#pragma once
// What a run of play reached: panels that came to the front and bound handlers that ran, out of
// every panel registered and every handler bound in the scene (panel templates included).
#include <set>
#include <string>
#include <vector>

#include "engine/field_traits.h"

namespace zd {

class ExploreCoverage {
  public:
    /// Takes the scene's panels and handlers, and starts watching clicks.
    ExploreCoverage();
    ~ExploreCoverage();
    ExploreCoverage(const ExploreCoverage&) = delete;
    ExploreCoverage& operator=(const ExploreCoverage&) = delete;

    /// The panel in front now.
    void SawPanel(const std::string& state);
    /// "Method(arg)", the same text the screen map writes for a call.
    static std::string Key(const MethodCall& call);

    /// Log lines: panels and handlers reached out of all, and those never reached.
    std::vector<std::string> Report() const;
    double handlerShare() const;
    bool Called(const std::string& key) const { return handlersCalled_.count(key) > 0; }
    size_t panelsMissing() const;

  private:
    std::set<std::string> panelsSeen_;
    std::set<std::string> handlers_, handlersCalled_;
};

}  // namespace zd
