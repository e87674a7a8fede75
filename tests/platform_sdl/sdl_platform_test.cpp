/*
 * Checks that creating the platform either fills in its parts or fails with a reason and leaves
 * them null, and that the program folder matches the running executable.
 */
#include "platform/sdl/sdl_platform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/log.h"

namespace zd {
namespace {

TEST(SdlPlatform, OpensWithAWindowOrLeavesThePlatformAsItWas) {
    Log::SetStderr(false);
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied because the setenv calls below may invalidate the pointer from getenv.
    const std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const struct {
        const char* driver;
        bool opens;
    } cases[] = {{"dummy", true}, {"no-such-driver", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.driver);
        setenv("SDL_VIDEODRIVER", c.driver, 1);
        // A new Platform each round, destroyed before the next driver is tried.
        Platform p;
        std::string error;
        ASSERT_EQ(CreateSdlPlatform(p, &error), c.opens) << error;
        if (c.opens) {
            EXPECT_TRUE(p.window && p.clock && p.audio && p.links);
            EXPECT_TRUE(p.showsFrames);
            EXPECT_FALSE(p.repeatable);
        } else {
            EXPECT_FALSE(error.empty());
            EXPECT_FALSE(p.window || p.clock || p.audio || p.links);
        }
    }
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
}

TEST(SdlPlatform, ProgramFolderIsWhereTheRunningProgramLives) {
    namespace fs = std::filesystem;
    // Linux's link to the running executable. Both sides go through canonical, so symbolic links
    // or the trailing slash make no difference to the comparison.
    const fs::path self = fs::canonical("/proc/self/exe").parent_path();
    const std::string folder = ProgramFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(fs::canonical(folder), self);
}

}  // namespace
}  // namespace zd
