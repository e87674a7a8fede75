#pragma once
// Asks whether to start the whole hand afresh. Yes pops back to the whole-hand screen, which
// restarts it with an undressed hand; no just closes the popup. When the hand asked it before
// being left (back, home), yes leaves instead.
#include "game/core/base_panel.h"

namespace zd {

class HandDecorationPanel;

class ResetHandConfirmationPopup : public BasePanel {
    ZD_COMPONENT("ResetHandConfirmationPopup")
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    /// The back key answers no.
    void BackBtnPressed() override;

    static void Describe(TypeBuilder<ResetHandConfirmationPopup>& t) {
        DescribePanel(t);
        t.Method("OnYesButtonClicked", &ResetHandConfirmationPopup::OnYesButtonClicked)
            .Method("OnNoButtonClicked", &ResetHandConfirmationPopup::OnNoButtonClicked);
    }

  private:
    static HandDecorationPanel* Hand();
};

}  // namespace zd
