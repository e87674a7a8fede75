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
};

template <>
struct EnumNames<GameState> {
    static constexpr std::array<const char*, 16> names{
        "MainMenu",         "HandWashPanel",       "HandDecorationPanel", "SelectionScene",  "LevelSelection",
        "UnlockOfferPopup", "IsolatedFingerPanel", "PrivacyPolicy",       "ExitPopUp",       "HandTap",
        "Rateus",           "TryLaterVideoPopup",  "Congratulations",     "DailyBonusPopup", "HandResetPopup",
        "FingerResetPopup"};
};

/// The state's name ("MainMenu"); "GameState(N)" for a value outside the list.
std::string ToString(GameState state);

/// Whether the value is one of the listed states.
bool IsKnownState(GameState state);

/// A state in a scene file is written by name. A name that is not a state is an error (the loader logs
/// it with the file), and the field then holds no state at all rather than the first one, so the panel
/// stands for nothing instead of taking MainMenu's place.
template <>
struct FieldTraits<GameState> {
    static void Load(GameState& v, const Json& j, const LoadContext& c);
    static void Remap(GameState&, const RemapTable&) {}
};

}  // namespace zd
