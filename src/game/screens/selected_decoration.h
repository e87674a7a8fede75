#pragma once
// The decoration the studio's tools act on: the shared play state's `currentlyClickedGem`.
#include "engine/game_object.h"

namespace zd {

class UIWidget;

/// The selected decoration, or null when none is selected (or it is gone).
GameObject* SelectedDecoration();
/// The widget of the selected decoration, or null.
UIWidget* SelectedDecorationWidget();

}  // namespace zd
