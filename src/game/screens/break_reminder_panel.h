#pragma once
// The calm "time for a break" screen the play-time reminder opens over everything. She cannot close
// it: its only control, and the back key, ask the grown-up check, and the right answer closes it and
// starts the play time again.
#include "game/core/base_panel.h"

namespace zd {

class BreakReminderPanel : public BasePanel {
    ZD_COMPONENT("BreakReminderPanel")
  public:
    void OnGrownUpClicked();
    void BackBtnPressed() override;

    static void Describe(TypeBuilder<BreakReminderPanel>& t);

  protected:
    void Start() override;
};

}  // namespace zd
