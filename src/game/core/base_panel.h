#pragma once
// The base of every screen and popup: the state it stands for and whether it is a popup (shown over
// the panel below without hiding it).
#include "engine/component.h"
#include "engine/type_registry.h"
#include "game/core/game_state.h"

namespace zd {

class BasePanel : public Component {
    ZD_COMPONENT("BasePanel")
  public:
    GameState state = GameState::MainMenu;
    bool isPopup = false;

    /// Default: pops this panel through the navigation controller.
    virtual void BackBtnPressed();

    template <class T>
    static void DescribePanel(TypeBuilder<T>& t) {
        t.Field("state", &T::state)
            .Field("isPopup", &T::isPopup)
            .Method("BackBtnPressed", &T::BackBtnPressed);
    }
    static void Describe(TypeBuilder<BasePanel>& t) { DescribePanel(t); }

  protected:
    // What most popup buttons do: the click sound, then closing the popup on top.
    static void PlayClick();
    static void PopTopPanel();
};

}  // namespace zd
