#pragma once
// Makes one object blink: it keeps its state for 5 s after this component is enabled, then is
// hidden 5 s and shown 5 s, over and over.
#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace zd {

class GameObject;

class BannerOnOff : public Component {
    ZD_COMPONENT("BannerOnOff")
  public:
    Ref<GameObject> BannerBtn;

    void BannerOf();
    void BannerOn();

    static void Describe(TypeBuilder<BannerOnOff>& t) {
        t.Field("BannerBtn", &BannerOnOff::BannerBtn)
            .Method("BannerOf", &BannerOnOff::BannerOf)
            .Method("BannerOn", &BannerOnOff::BannerOn);
    }

  protected:
    // A second enable while the blink runs does not start a second blink.
    void OnEnable() override {
        if (!IsInvoking()) Invoke("BannerOf", 5);
    }
};

}  // namespace zd
