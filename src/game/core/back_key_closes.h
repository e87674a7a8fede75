#pragma once
// Marks a full-screen card or a card over a screen that the back key closes. While its object is
// active it is one of the open layers; the back key acts on the topmost one only: the highest
// `priority` (what is drawn above everything else), and among equals the one opened last. Its
// `onBack` calls close it the way its own close control does. The navigation controller weighs the
// layers against the grown-up check (above priority 0) and the popups (ordered by when they opened).
#include <vector>

#include "engine/component.h"
#include "engine/field_traits.h"
#include "engine/type_registry.h"

namespace zd {

class BackKeyCloses : public Component {
    ZD_COMPONENT("BackKeyCloses")
  public:
    /// Drawn-above rank: advert cards (above 0) cover everything; cards inside a screen are 0.
    int priority = 0;
    std::vector<MethodCall> onBack;

    /// The open layer the back key should close now, or null.
    static BackKeyCloses* Topmost();
    /// A number larger than any handed out before: when something opened, for ordering layers.
    static long NextStamp();
    long openedAt() const { return openedAt_; }
    /// Runs `onBack` (or, without calls, hides its object).
    void CloseByBackKey();

    static void Describe(TypeBuilder<BackKeyCloses>& t) {
        t.Field("priority", &BackKeyCloses::priority).Field("onBack", &BackKeyCloses::onBack);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    long openedAt_ = 0;
};

}  // namespace zd
