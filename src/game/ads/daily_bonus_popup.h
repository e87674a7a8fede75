#pragma once
// The daily-bonus popup from the main menu: which item comes next and when, and a close button.
#include "engine/object.h"
#include "game/core/base_panel.h"

namespace zd {

class UILabel;
class UITexture;

class DailyBonusPopup : public BasePanel {
    ZD_COMPONENT("DailyBonusPopup")
  public:
    Ref<UITexture> nextItemPicture;
    Ref<UILabel> nextItemText;
    Ref<UILabel> whenText;

    void OnCloseButtonClicked();

    /// "Ready now!", "Come back in 1 hour", "Come back in 11 hours", "in 40 minutes".
    static std::string WhenText(int64_t secondsLeft);

    static void Describe(TypeBuilder<DailyBonusPopup>& t);

  protected:
    void Start() override;
};

}  // namespace zd
