#pragma once
// The panels' states. The names are written to the log when panels are registered.
#include <array>
#include <string>

#include "engine/field_traits.h"

namespace zd {

enum class GameState {
    MainMenu,
    HandWashPanel,
    HandDecorationPanel,
    SelectionScene,
    LevelSelection,
    UnlockOfferPopup,
    IsolatedFingerPanel,
    PrivacyPolicy,
    ExitPopUp,
    HandTap,
    Rateus,
    TryLaterVideoPopup,
    Congratulations,
    DailyBonusPopup,
    HandResetPopup,
    FingerResetPopup,
    Album,
    GrownUpsCorner,
    BreakReminder,
};

template <>
struct EnumNames<GameState> {
    static constexpr std::array<const char*, 19> names{"MainMenu",
                                                       "HandWashPanel",
                                                       "HandDecorationPanel",
                                                       "SelectionScene",
                                                       "LevelSelection",
                                                       "UnlockOfferPopup",
                                                       "IsolatedFingerPanel",
                                                       "PrivacyPolicy",
                                                       "ExitPopUp",
                                                       "HandTap",
                                                       "Rateus",
                                                       "TryLaterVideoPopup",
                                                       "Congratulations",
                                                       "DailyBonusPopup",
                                                       "HandResetPopup",
                                                       "FingerResetPopup",
                                                       "Album",
                                                       "GrownUpsCorner",
                                                       "BreakReminder"};
};

/// The state's name ("MainMenu"); "GameState(N)" for a value outside the list.
std::string ToString(GameState state);

}  // namespace zd
