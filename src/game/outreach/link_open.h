#pragma once
// Button handlers that open outside links (after the grown-up check): the game's own store page and
// one configurable link.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace zd {

class GameObject;

class LinkOpen : public Component {
    ZD_COMPONENT("LinkOpen")
  public:
    /// The store page of an app; "{0}" stands for the app's identifier.
    static constexpr const char* AndroidRatingURI = "market://details?id={0}";

    std::string Link;
    Ref<GameObject> RateUsPanal;

    void OpenReferLink();
    void RateUsFun();
    void RateUsPanalclose();

    const std::string& url() const { return url_; }

    static void Describe(TypeBuilder<LinkOpen>& t);

  protected:
    void Start() override;

  private:
    std::string url_;
};

}  // namespace zd
