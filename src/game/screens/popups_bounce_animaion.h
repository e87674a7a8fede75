#pragma once
// Grows its object in from nothing each time it is enabled: scale 0, then a half-second scale tween
// to (1, 1, 1) with the ease a short code in `Paramter` names ("obk" = OutBack...). A code that names
// no ease leaves the object at scale 0.
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/type_registry.h"
#include "tween/easing.h"

namespace zd {

class PopupsBounceAnimaion : public Component {
    ZD_COMPONENT("PopupsBounceAnimaion")
  public:
    std::string Paramter;

    /// The grow-in ease of a code ("" and "io" are Linear), or nothing for an unknown code.
    static std::optional<Ease> EaseForCode(const std::string& code);

    static void Describe(TypeBuilder<PopupsBounceAnimaion>& t);

  protected:
    void OnEnable() override;
};

}  // namespace zd
