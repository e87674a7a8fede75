#pragma once
// The home screen. Its play handler goes straight to the whole hand; the typical round reaches the
// character grid through a scene control that pushes SelectionScene.
#include "game/core/base_panel.h"

namespace zd {

class MainMenuPanel : public BasePanel {
    ZD_COMPONENT("MainMenuPanel")
  public:
    /// Lets the more-games service show its card (if the scene allows) and hide its button, then
    /// pushes HandDecorationPanel.
    void PlayButton();
    void OnPrivacyPolicyClicked();
    void OnFeedbackButtonClicked();
    void OnDailyBonusClicked();
    /// Asks the grown-up check, then opens the grown-ups' corner.
    void OnGrownUpsCornerClicked();

    static void Describe(TypeBuilder<MainMenuPanel>& t);

  protected:
    void Start() override;
};

}  // namespace zd
