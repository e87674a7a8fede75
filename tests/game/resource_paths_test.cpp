// Every resource the game loads exists after the build: the code's table, and whatever the scene and
// template files name (loading them reports any missing picture, sound or template).
#include "game/resource_paths.h"

#include <filesystem>

#include "game/game_fixture.h"

using namespace zd;
using zd::test::GameTest;

class ResourcePathsTest : public GameTest {};

// Locate gives an empty path for a picture it cannot find. All misses are gathered first, so the
// failure tells how many there are and names one.
TEST_F(ResourcePathsTest, EveryPathOfTheCodeTableExists) {
    std::vector<std::string> missing;
    for (const std::string& p : resource_paths::AllPicturePaths())
        if (Engine::Get().resources.Locate(p, ".png").empty()) missing.push_back(p);
    EXPECT_TRUE(missing.empty()) << missing.size()
                                 << " missing, first: " << (missing.empty() ? "" : missing[0]);
}

TEST_F(ResourcePathsTest, SceneAndTemplateFilesNameOnlyResourcesThatExist) {
    namespace fs = std::filesystem;
    std::vector<fs::path> files;
    for (const char* dir : {"scene", "templates"}) {
        fs::path d = fs::path(ZD_SOURCE_ASSETS) / dir;
        if (fs::is_directory(d))
            for (const auto& e : fs::directory_iterator(d))
                if (e.path().extension() == ".json") files.push_back(e.path());
    }
    // Without this, a wrong asset folder would leave the list empty and the test would pass having
    // checked nothing.
    ASSERT_FALSE(files.empty());
    for (const fs::path& f : files) {
        // gtest has already run SetUp once; running it again here prepares the fixture anew before
        // each file, as the log is read file by file below.
        SetUp();
        // The second argument is true for files from the templates folder and false for scenes.
        auto r = SceneLoader::LoadFile(f.string(), f.parent_path().filename() == "templates");
        ASSERT_TRUE(r.ok) << r.error;
        for (const LogEntry& e : Log::Entries())
            EXPECT_NE(e.level, LogLevel::Warning) << f.filename() << ": " << e.text;
        for (const LogEntry& e : Log::Entries())
            EXPECT_NE(e.level, LogLevel::Error) << f.filename() << ": " << e.text;
    }
}
