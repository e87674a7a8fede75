// Scene files written to break the loader: references that lead back to their own file, chains of
// files too deep for the stack, pieces that grow tenfold a level, files that cannot be read, and
// values a screen never has. Each is an error line naming the file, and the rest loads.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "engine/scene_builder.h"
#include "engine/scene_loader.h"
#include "platform/log_lines.h"
#include "platform/test_files.h"
#include "test_probe.h"

using namespace zd;
using namespace zd::test;

namespace {

// Each test writes its own files into a temporary folder that is the engine's only resource root,
// so a path such as "scene/a" can only mean a file the test made. Faults are mostly read from the
// log and not from the load's result, since a scene with a bad part still loads with ok true.
class SceneAdversityTest : public ::testing::Test {
  protected:
    // The roots are set after ResetEngine, the order the case loop below repeats. An ofstream
    // makes no folders, so scene/pieces has to exist before the first Write.
    void SetUp() override {
        ResetEngine();
        Engine::Get().resources.SetRoots({dir_.path().string()});
        std::filesystem::create_directories(dir_.path() / "scene/pieces");
    }
    // The materials are reached through a free function and not through the fixture, so they are
    // emptied here lest one test's "M" is still there in the next.
    void TearDown() override { SceneMaterials().clear(); }
    // The unnamed stream closes at the end of the statement, so the text is on disk before a load
    // asks for it.
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir_ / path) << text; }
    // A file whose one object's Probe points at another file.
    void WriteReferring(const std::string& path, const std::string& target) {
        // The path gets ".json" here while the target goes in without it, as references are
        // written in scene files. The target is pasted in unescaped, so it must hold no quote or
        // backslash.
        Write(
            path + ".json",
            R"({"objects": [{"name": "R", "components": [{"type": "Probe", "fields": {"other": {"file": ")" +
                target + R"("}}}]}]})");
    }
    static bool ErrorWith(const std::string& text) { return Log::Contains(LogLevel::Error, text); }
    TempDir dir_;
};

TEST_F(SceneAdversityTest, FileReferencesThatLeadBackOrTooDeepFailWithAnErrorLine) {
    // The files are written by a function per case, run inside the loop. All cases share one
    // folder, so their file names must differ.
    const struct {
        const char* name;
        std::function<void()> write;
        const char* start;
        const char* error;
    } cases[] = {
        {"a file naming itself", [this] { WriteReferring("scene/self", "scene/self"); }, "scene/self",
         "refers back to itself"},
        {"two files naming each other",
         [this] {
             // Loading a asks for b, which asks for a while a is still being loaded.
             WriteReferring("scene/a", "scene/b");
             WriteReferring("scene/b", "scene/a");
         },
         "scene/a", "refers back to itself"},
        {"a piece naming its own file",
         [this] {
             // Here the loop runs through both mechanisms: the host copies p in as a piece, and
             // p's own Probe then asks for p as a file.
             Write(
                 "scene/pieces/p.json",
                 R"({"objects": [{"name": "P", "components": [{"type": "Probe", "fields": {"other": {"file": "scene/pieces/p"}}}]}]})");
             Write("scene/host.json",
                   R"({"objects": [{"name": "H", "children": [{"piece": "scene/pieces/p"}]}]})");
         },
         "scene/host", "refers back to itself"},
        {"a chain of 3000 files",
         [this] {
             // c0 names c1 and so on up to c2999, which names c3000. That last file exists and
             // refers to nothing, so the chain has no loop and no missing end: only its depth can
             // be refused.
             for (int i = 0; i < 3000; ++i)
                 WriteReferring("scene/c" + std::to_string(i), "scene/c" + std::to_string(i + 1));
             Write("scene/c3000.json", R"({"objects": [{"name": "End"}]})");
         },
         "scene/c0", "files refer to files more than 32 deep"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        Engine::Get().resources.SetRoots({dir_.path().string()});
        c.write();
        auto r = SceneLoader::LoadFile(Engine::Get().resources.Locate(c.start, ".json"));
        // A refused reference costs the field that holds it, not the file: the load is ok and the
        // starting file's object is there.
        ASSERT_TRUE(r.ok) << r.error;
        EXPECT_TRUE(ErrorWith(c.error));
        ASSERT_FALSE(r.roots.empty());
    }
}

TEST_F(SceneAdversityTest, PiecesThatGrowTenfoldALevelStopAtTheObjectBound) {
    // Five levels of ten pieces each would be 111,111 objects.
    for (int level = 0; level < 5; ++level) {
        // Level 0 writes l0 with ten children named 0 to 9, each a use of l1. The names differ
        // because siblings with one name are an error of their own, which would upset the count of
        // errors below.
        std::string children;
        for (int i = 0; i < 10; ++i)
            children += std::string(i ? ", " : "") + R"({"name": ")" + std::to_string(i) +
                        R"(", "piece": "scene/pieces/l)" + std::to_string(level + 1) + R"("})";
        Write("scene/pieces/l" + std::to_string(level) + ".json",
              R"({"objects": [{"name": "L", "children": [)" + children + "]}]}");
    }
    // Level 4 refers to l5, so this leaf ends the growth without a missing file.
    Write("scene/pieces/l5.json", R"({"objects": [{"name": "Leaf"}]})");
    auto r =
        SceneLoader::LoadText(R"({"objects": [{"name": "Top", "piece": "scene/pieces/l0"}]})", "grow.json");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(ErrorWith("objects (pieces in pieces?); the rest is left out"));
    int errors = 0;
    // The comparison adds 1 for an Error entry and 0 for any other level.
    for (const LogEntry& e : Log::Entries()) errors += e.level == LogLevel::Error;
    EXPECT_EQ(errors, 1) << "one line, not one per object left out";
    // This counts the objects really made: less than half of the 111,111 the pieces describe.
    EXPECT_LE(Scene::Current().Objects().size(), 50001u);
}

TEST_F(SceneAdversityTest, AListEntryThatCannotLoadIsOneErrorAndTheOthersLoad) {
    Write("scene/one.json", R"({"objects": [{"name": "One"}]})");
    Write("scene/two.json", R"({"objects": [{"name": "Two"}]})");
    // The file exists but holds no JSON at all, so parsing stops at its first position, 1:1.
    Write("scene/empty.json", "");
    // Opening a pipe for reading waits until something writes to it, and nothing does here: a
    // loader that opened it would hang the test. The assert makes sure the pipe exists, or the
    // entry would only test a missing file.
    ASSERT_EQ(mkfifo((dir_ / "scene/fifo.json").c_str(), 0600), 0);
    auto r = SceneLoader::LoadText(
        R"({"objects": [{"name": "Nav", "components": [{"type": "Probe", "fields": {"handlers": [
        {"target": {"file": "scene/one"}, "method": "Ping"}, {"target": {"file": "scene/empty"}, "method": "Ping"},
        {"target": {"file": "scene/fifo"}, "method": "Ping"}, {"target": {"file": "scene/two"}, "method": "Ping"}]}}]}]})",
        "nav.json");
    ASSERT_TRUE(r.ok);
    const auto& handlers = r.roots[0]->GetComponent<Probe>()->handlers;
    // A failed target leaves its entry in the list with a null target, so the indexes still match
    // the order in the file.
    ASSERT_EQ(handlers.size(), 4u);
    EXPECT_EQ(static_cast<GameObject*>(handlers[0].target.get())->name, "One");
    EXPECT_EQ(handlers[1].target.get(), nullptr);
    EXPECT_EQ(handlers[2].target.get(), nullptr);
    EXPECT_EQ(static_cast<GameObject*>(handlers[3].target.get())->name, "Two");
    EXPECT_TRUE(ErrorWith("empty.json:1:1"));
    // A pipe is never opened: the resource folders hold only files.
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "template 'scene/fifo'"));
    // Entries count from 0: 1 is the empty file and 2 is the pipe.
    EXPECT_TRUE(ErrorWith("nav.json: Nav Probe.handlers.1"));
    EXPECT_TRUE(ErrorWith("nav.json: Nav Probe.handlers.2"));
    // One line each: where the file was asked for, with why it did not load.
    const std::vector<std::string> errors = test::LogLines(LogLevel::Error);
    // The pipe's extra line is a Warning, so it does not count among the errors.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("handlers.1"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("empty.json:1:1"), std::string::npos) << errors[0];
}

// Values no screen has, each an error line naming the file and where in it.
TEST_F(SceneAdversityTest, ValuesAScreenNeverHasAreErrorLinesNamingFileAndPath) {
    // A doubled key is reported by position (objects/0/name), while the other object faults are
    // reported by name (A Probe.other).
    const struct {
        const char* name;
        const char* text;
        const char* error;
    } cases[] = {
        {"colour above 1", R"({"materials": {"M": {"color": [2, 0, 0, 1]}}, "objects": []})",
         "c.json: materials.M.color: expected a colour of channels from 0 to 1"},
        {"colour below 0", R"({"materials": {"M": {"color": [0, -0.5, 0]}}, "objects": []})",
         "c.json: materials.M.color: expected a colour of channels from 0 to 1"},
        {"empty ref",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"other": {"ref": ""}}}]}]})",
         "c.json: A Probe.other: expected a reference with a path, not an empty one"},
        {"empty file",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"other": {"file": ""}}}]}]})",
         "c.json: A Probe.other: expected a reference with a path, not an empty one"},
        {"key twice",
         R"({"objects": [{"name": "A", "components": [{"type": "Probe", "fields": {"count": 1, "count": 2}}]}]})",
         "c.json: objects/0/components/0/fields/count: the key appears twice"},
        {"name twice", R"({"objects": [{"name": "A", "name": "B"}]})",
         "c.json: objects/0/name: the key appears twice"},
        {"siblings with one name",
         R"({"objects": [{"name": "A", "children": [{"name": "x"}, {"name": "y"}, {"name": "x"}]}]})",
         "c.json: A: two objects named 'x'"},
        {"roots with one name", R"({"objects": [{"name": "A"}, {"name": "A"}]})",
         "c.json: top level: two objects named 'A'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some cases expect the same text, such as the two colours, so a line left from the case
        // before could pass for this one's.
        Log::Clear();
        auto r = SceneLoader::LoadText(c.text, "c.json");
        EXPECT_TRUE(r.ok) << r.error;
        // The first entry is read only if there is one, so a silent load fails with "no line" and
        // not with a crash.
        EXPECT_TRUE(ErrorWith(c.error)) << (Log::Entries().empty() ? "no line" : Log::Entries()[0].text);
    }
}

}  // namespace
