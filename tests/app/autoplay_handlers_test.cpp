/*
 * Checks the autoplay handler table against the registered game types, so a handler renamed on one
 * side only fails here by name.
 */
#include "app/autoplay_handlers.h"

#include <gtest/gtest.h>

#include "engine/engine.h"
#include "game/game_types.h"

namespace zd {
namespace {

TEST(AutoplayHandlers, EveryHandlerIsRegisteredAndARenamedOneIsNamed) {
    Engine::Get().Reset();
    RegisterGameTypes();
    EXPECT_EQ(MissingHandlers(AutoplayHandlers()), std::vector<std::string>{});
    const AutoplayHandler renamed[] = {
        {"HandWashPanel", "NextButton"}, {"HandWashPanel", "NextButon"}, {"NoSuchPanel", "PlayButton"}};
    // The valid first row is left out; a wrong method and an unknown type are both reported as
    // type.method, in table order.
    EXPECT_EQ(MissingHandlers(renamed),
              (std::vector<std::string>{"HandWashPanel.NextButon", "NoSuchPanel.PlayButton"}));
    // Asked by method name alone, without the panel.
    EXPECT_TRUE(IsAutoplayHandler("PlayButton"));
    EXPECT_FALSE(IsAutoplayHandler("NextButon"));
}

}  // namespace
}  // namespace zd
