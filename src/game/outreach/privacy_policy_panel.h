#pragma once
// The privacy-policy popup: its text is scene content; its code is the OK button.
#include "game/core/base_panel.h"

namespace zd {

class PrivacyPolicyPanel : public BasePanel {
    ZD_COMPONENT("PrivacyPolicyPanel")
  public:
    void OnOkButtonClicked();

    static void Describe(TypeBuilder<PrivacyPolicyPanel>& t) {
        DescribePanel(t);
        t.Method("OnOkButtonClicked", &PrivacyPolicyPanel::OnOkButtonClicked);
    }
};

}  // namespace zd
