/*
 * Finds a state's name by using its value as an index, so enum and name table must keep the same
 * order.
 */
#include "game/core/game_state.h"

namespace zd {

std::string ToString(GameState state) {
    auto i = static_cast<size_t>(state);
    const auto& names = EnumNames<GameState>::names;
    return i < names.size() ? names[i] : "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}

}  // namespace zd
