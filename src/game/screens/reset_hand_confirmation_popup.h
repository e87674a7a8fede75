#pragma once
// Asks whether to start the whole hand afresh. Yes pops back to the whole-hand screen, which
// restarts it with an undressed hand; no just closes the popup.
#include "game/core/base_panel.h"

namespace zd {

class ResetHandConfirmationPopup : public BasePanel {
    ZD_COMPONENT("ResetHandConfirmationPopup")
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();

    static void Describe(TypeBuilder<ResetHandConfirmationPopup>& t) {
        DescribePanel(t);
        t.Method("OnYesButtonClicked", &ResetHandConfirmationPopup::OnYesButtonClicked)
            .Method("OnNoButtonClicked", &ResetHandConfirmationPopup::OnNoButtonClicked);
    }
};

}  // namespace zd
