// Where photos go: the option, then a headless run's data folder, then the desktop's pictures.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/options.h"

namespace zd {
namespace {

TEST(GallerySetup, PicturesFolderFollowsTheOptionThenTheRunKind) {
    // The folder is set for the whole process and replaces one from the desktop, so the expected
    // paths do not depend on the machine.
    setenv("XDG_PICTURES_DIR", "/home/kid/Pictures", 1);
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool headless;
        const char* want;
    } cases[] = {
        {"option wins", {"--pictures-dir", "/tmp/p", "--data-dir", "/tmp/d"}, true, "/tmp/p"},
        {"headless data folder", {"--data-dir", "/tmp/d"}, true, "/tmp/d/Pictures"},
        {"window with a data folder", {"--data-dir", "/tmp/d"}, false, "/home/kid/Pictures"},
        {"headless, default data folder", {}, true, "/home/kid/Pictures"},
    };
    for (const auto& c : cases) {
        auto o = ParseOptions(c.args, nullptr);
        ASSERT_TRUE(o) << c.name;
        // The last row shows that being headless is not enough: without --data-dir the answer is
        // the desktop's folder and not /data/Pictures.
        EXPECT_EQ(PicturesFolder(*o, c.headless, "/data"), c.want) << c.name;
    }
    std::string error;
    // The option stands last with no value behind it, which is refused.
    EXPECT_FALSE(ParseOptions({"--pictures-dir"}, &error));
    EXPECT_NE(error.find("--pictures-dir needs a folder"), std::string::npos);
    // Tests that run later in the same process must not see this folder.
    unsetenv("XDG_PICTURES_DIR");
}

}  // namespace
}  // namespace zd
