// Every component class in the code is registered once the game's types are: scene files, handler
// lists and messages can only reach the types the registry knows.
#include <filesystem>
#include <fstream>
#include <regex>

#include "engine/type_registry.h"
#include "game/game_fixture.h"
#include "game/game_types.h"

using namespace zd;

namespace {

struct Declared {
    std::string name, file;
};

// ZD_COMPONENT("Name") lines under src/, leaving out comments (the registry's header shows one).
std::vector<Declared> DeclaredComponents() {
    namespace fs = std::filesystem;
    const std::regex declaration(R"re(^\s*ZD_COMPONENT\("([^"]+)"\))re");
    std::vector<Declared> out;
    for (const auto& e : fs::recursive_directory_iterator(fs::path(ZD_TEST_DATA) / ".." / "src")) {
        if (e.path().extension() != ".h" && e.path().extension() != ".cpp") continue;
        std::ifstream in(e.path());
        std::smatch m;
        for (std::string line; std::getline(in, line);)
            if (std::regex_search(line, m, declaration)) out.push_back({m[1], e.path().filename().string()});
    }
    return out;
}

class RegistrationTest : public test::GameTest {};

}  // namespace

TEST_F(RegistrationTest, EveryComponentClassInTheCodeIsRegistered) {
    RegisterGameTypes();
    const auto declared = DeclaredComponents();
    ASSERT_FALSE(declared.empty()) << "no component declarations found under src/";
    std::vector<std::string> missing;
    for (const auto& d : declared)
        if (!TypeRegistry::Get().Find(d.name)) missing.push_back(d.name + " (" + d.file + ")");
    EXPECT_TRUE(missing.empty()) << "not registered: " << ::testing::PrintToString(missing);
}
