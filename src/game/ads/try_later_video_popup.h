#pragma once
// The answer a child sees when a video was asked for and none could be shown: a short message and an
// OK button.
#include "game/core/base_panel.h"

namespace zd {

class TryLaterVideoPopup : public BasePanel {
    ZD_COMPONENT("TryLaterVideoPopup")
  public:
    void OnOKButtonClicked();

    static void Describe(TypeBuilder<TryLaterVideoPopup>& t) {
        DescribePanel(t);
        t.Method("OnOKButtonClicked", &TryLaterVideoPopup::OnOKButtonClicked);
    }

  protected:
    void Start() override;
};

}  // namespace zd
