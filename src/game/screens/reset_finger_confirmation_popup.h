#pragma once
// Asks whether to wipe the nail being edited in the studio. A popup, so the whole-hand screen
// and its studio stay as they are below it; either answer switches painting back on.
#include "game/core/base_panel.h"

namespace zd {

class ResetFingerConfirmationPopup : public BasePanel {
    ZD_COMPONENT("ResetFingerConfirmationPopup")
  public:
    void OnYesButtonClicked();
    void OnNoButtonClicked();
    /// The back key answers no, so painting comes back on as with the button.
    void BackBtnPressed() override { OnNoButtonClicked(); }

    static void Describe(TypeBuilder<ResetFingerConfirmationPopup>& t) {
        DescribePanel(t);
        t.Method("OnYesButtonClicked", &ResetFingerConfirmationPopup::OnYesButtonClicked)
            .Method("OnNoButtonClicked", &ResetFingerConfirmationPopup::OnNoButtonClicked);
    }
};

}  // namespace zd
