// Resource paths stay inside the resource folders, whatever the path or the folder holds.
#include "engine/resources.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"

namespace zd {
namespace {

namespace fs = std::filesystem;

// Builds a resource folder beside an outside folder, then asks the store to locate paths that stay
// in or lead out.
TEST(Resources, PathsWithANulOrALinkOutOfTheFolderAreRefused) {
    Log::SetStderr(false);
    Log::Clear();
    const fs::path base = fs::temp_directory_path() / ("zd-resources-" + std::to_string(getpid()));
    // Clears leftovers of an earlier run with the same process id; create_symlink throws if the
    // name already exists.
    fs::remove_all(base);
    const fs::path root = base / "assets", outside = base / "secret";
    fs::create_directories(root / "scene");
    fs::create_directories(root / "inner");
    fs::create_directories(outside);
    for (const fs::path& f : {root / "scene/game.json", root / "inner/real.png", outside / "key.png"})
        std::ofstream(f) << "x";
    fs::create_symlink(outside / "key.png", root / "stolen.png");
    // The path door/key looks harmless as text; only following the link shows that it leaves the
    // root.
    fs::create_symlink(outside, root / "door");
    fs::create_symlink(root / "inner/real.png", root / "alias.png");

    ResourceStore store;
    store.SetRoots({root.string()});
    // The explicit length 16 keeps the NUL, which a plain C string would cut off. The climbing and
    // absolute cases name a file that exists, so they cannot pass merely because nothing is there.
    // For the alias, the expected result is the link's own path, not its target.
    const struct {
        const char* name;
        std::string path;
        const char* ext;
        std::string found;  // "" for refused
        const char* warning;
    } cases[] = {
        {"plain", "inner/real", ".png", (root / "inner/real.png").string(), nullptr},
        {"scene", "scene/game", ".json", (root / "scene/game.json").string(), nullptr},
        {"nul opens nothing", std::string("scene/game.json\0", 16), ".png", "", "holds a NUL character"},
        {"link to a file outside", "stolen", ".png", "", "leads outside the resource folder"},
        {"link to a folder outside", "door/key", ".png", "", "leads outside the resource folder"},
        {"link inside the folder", "alias", ".png", (root / "alias.png").string(), nullptr},
        {"climbing out", "../secret/key", ".png", "", nullptr},
        {"absolute", (outside / "key").string(), ".png", "", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Keeps a warning from the previous case from satisfying this one.
        Log::Clear();
        EXPECT_EQ(store.Locate(c.path, c.ext), c.found);
        // Null means that no warning is required, not that none may appear.
        if (c.warning) {
            EXPECT_TRUE(Log::Contains(LogLevel::Warning, c.warning));
        }
    }
    fs::remove_all(base);
}

}  // namespace
}  // namespace zd
