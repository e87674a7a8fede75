#pragma once
// The answer a child sees when a video was asked for and none could be shown: a short message and an
// OK button. With adverts off in the grown-ups' corner it shows, as a picture, that there are none.
#include <vector>

#include "game/core/base_panel.h"

namespace zd {

class TryLaterVideoPopup : public BasePanel {
    ZD_COMPONENT("TryLaterVideoPopup")
  public:
    /// Shown when no video is ready now.
    std::vector<Ref<GameObject>> whenNoVideo;
    /// Shown instead when a grown-up turned adverts off.
    std::vector<Ref<GameObject>> whenAdvertsOff;

    void OnOKButtonClicked();

    static void Describe(TypeBuilder<TryLaterVideoPopup>& t) {
        DescribePanel(t);
        t.Field("whenNoVideo", &TryLaterVideoPopup::whenNoVideo)
            .Field("whenAdvertsOff", &TryLaterVideoPopup::whenAdvertsOff)
            .Method("OnOKButtonClicked", &TryLaterVideoPopup::OnOKButtonClicked);
    }

  protected:
    void Start() override;
};

}  // namespace zd
