#pragma once
// The grown-ups' corner, opened from the settings card once the grown-up check is passed: the music's
// and the effects' volumes each on its own, adverts off, where the photos are (shown, and opened with
// the device), a play-time reminder, and starting afresh behind a second yes/no. Each choice is kept
// at once (see CornerSettings) and heard and seen as it is made.
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/core/base_panel.h"

namespace zd {

class UILabel;

class GrownUpsCornerPanel : public BasePanel {
    ZD_COMPONENT("GrownUpsCornerPanel")
  public:
    Ref<UILabel> musicLevel;
    Ref<UILabel> effectsLevel;
    /// Says whether adverts show; the cross over the advert picture shows when they are off.
    Ref<UILabel> advertsState;
    Ref<GameObject> advertsCross;
    Ref<UILabel> folderText;
    /// One mark per reminder choice, in the order of `breakChoices`; the chosen one shows.
    std::vector<Ref<GameObject>> breakMarks;
    std::vector<int> breakChoices{0, 15, 30, 60};
    /// The second yes/no before starting afresh, and the tick shown once it is done.
    Ref<GameObject> resetAsk;
    Ref<GameObject> resetDone;

    void OnMusicDown();
    void OnMusicUp();
    void OnEffectsDown();
    void OnEffectsUp();
    void OnAdvertsClicked();
    void OnOpenPhotosClicked();
    /// The reminder's minutes as decimal text ("30"); other text is refused with an error line.
    void OnBreakClicked(const std::string& minutes);
    void OnResetClicked();
    void OnResetYes();
    void OnResetNo();
    void OnCloseClicked();
    /// The back key closes the yes/no first, then the corner.
    void BackBtnPressed() override;

    /// The album folder as the grown-up reads it; empty when photos cannot be saved.
    static std::string PhotoFolder();
    /// A file link to `path`, each part of it percent-encoded.
    static std::string FileLink(const std::string& path);

    static void Describe(TypeBuilder<GrownUpsCornerPanel>& t);

  protected:
    void Start() override;

  private:
    void ShowAll();
    void StepMusic(float by);
    void StepEffects(float by);
};

}  // namespace zd
