/*
 * Turns states into names and back, with EnumNames<GameState> as the one table, so its order must
 * follow the enum.
 */
#include "game/core/game_state.h"

namespace zd {

std::string ToString(GameState state) {
    auto i = static_cast<size_t>(state);
    const auto& names = EnumNames<GameState>::names;
    return i < names.size() ? names[i] : "GameState(" + std::to_string(static_cast<int>(state)) + ")";
}

bool IsKnownState(GameState state) {
    return static_cast<size_t>(state) < EnumNames<GameState>::names.size();
}

void FieldTraits<GameState>::Load(GameState& v, const Json& j, const LoadContext& c) {
    static_assert(EnumNamesFollowEnum<GameState>(), "EnumNames<GameState> must name every state in order");
    const auto& names = EnumNames<GameState>::names;
    // Set first so that the field holds no state if the call below throws: IsKnownState is false
    // for -1, and ToString gives "GameState(-1)".
    v = static_cast<GameState>(-1);
    v = static_cast<GameState>(LoadEnumIndex(j, c, names.data(), names.size()));
}

}  // namespace zd
