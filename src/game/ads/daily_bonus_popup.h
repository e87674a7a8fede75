#pragma once
// The daily-bonus popup from the main menu: which item comes next and when, and a close button.
#include "engine/game_object.h"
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
    /// The same wait as a picture: a moon-and-sun clock with the hours to wait written on it.
    Ref<GameObject> waitClock;
    Ref<UILabel> waitHours;

    void OnCloseButtonClicked();

    /// "Ready now!", "Come back in 1 hour", "Come back in 11 hours", "in 40 minutes".
    static std::string WhenText(int64_t secondsLeft);
    /// The hours the clock shows: whole hours, rounded up ("1" under an hour); "" when ready.
    static std::string WaitHours(int64_t secondsLeft);

    static void Describe(TypeBuilder<DailyBonusPopup>& t);

  protected:
    void Start() override;
};

}  // namespace zd
