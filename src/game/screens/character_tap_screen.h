#pragma once
// The chosen girl alone on screen; tapping her starts the hand washing.
#include <vector>

#include "game/core/base_panel.h"

namespace zd {

class CharacterTapScreen : public BasePanel {
    ZD_COMPONENT("CharacterTapScreen")
  public:
    /// One per character, in character order; all inactive in the scene.
    std::vector<Ref<GameObject>> girls;

    void CharacterClicked();

    static void Describe(TypeBuilder<CharacterTapScreen>& t);

  protected:
    /// Plays the click and shows the girl of the play state's characterIndex.
    void Start() override;
};

}  // namespace zd
