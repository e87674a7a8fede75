#pragma once
// Put on a screen: when the screen starts it shows the bottom banner or hides it, and can show a
// full-screen advert (only at a natural break of the game).
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class ShowBanner : public Component {
    ZD_COMPONENT("ShowBanner")
  public:
    bool IsBannerHide = true;
    bool isInterStatial = false;

    static void Describe(TypeBuilder<ShowBanner>& t) {
        t.Field("IsBannerHide", &ShowBanner::IsBannerHide)
            .Field("isInterStatial", &ShowBanner::isInterStatial);
    }

  protected:
    void Start() override;
};

}  // namespace zd
