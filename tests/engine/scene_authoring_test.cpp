// Authoring screens across files: path references, pieces with overrides, strict keys, picture
// checks, and data that must be refused without a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "engine/scene_builder.h"
#include "engine/scene_loader.h"
#include "platform/image.h"
#include "platform/test_files.h"
#include "test_probe.h"

using namespace zd;
using namespace zd::test;

namespace {

// Each test loads scene text, or files from a temporary folder that is the only resource root,
// then checks two things: the objects built and the lines logged. The text given to LoadText comes
// with a file name, which is used in the error lines and need not exist on disk.
class SceneAuthoringTest : public ::testing::Test {
  protected:
    // The folders must exist before Write, which makes none. The tests count on exactly one
    // picture being there, star.png.
    void SetUp() override {
        ResetEngine();
        Engine::Get().resources.SetRoots({dir_.path().string()});
        std::filesystem::create_directories(dir_.path() / "scene/pieces");
        Image img;
        img.width = img.height = 2;
        // 2 x 2 pixels of 4 bytes each make 16 bytes; 255 in all of them is opaque white.
        img.rgba.assign(16, 255);
        ASSERT_TRUE(WritePng(dir_ / "star.png", img));
    }
    // Materials live outside the fixture, so those a test loads are dropped before the next one
    // runs.
    void TearDown() override { SceneMaterials().clear(); }
    void Write(const std::string& path, const std::string& text) { std::ofstream(dir_ / path) << text; }
    // An empty path means the root itself. The answer is null both when the path leads nowhere and
    // when the object there has no Probe, so a test asserts on it where either could go wrong. The
    // root must not be null.
    static Probe* ProbeOn(GameObject* root, const std::string& path) {
        Transform* t = path.empty() ? root->transform() : root->transform()->Find(path);
        return t ? t->gameObject()->GetComponent<Probe>() : nullptr;
    }
    // Matches a part of an Error line, so a test can leave out the file name or the rest of the
    // message.
    static bool ErrorWith(const std::string& text) { return Log::Contains(LogLevel::Error, text); }
    TempDir dir_;
};

TEST_F(SceneAuthoringTest, MistypedKeysAreErrorsNamingTheFileAndTheObjectPath) {
    // One misspelt key at each of three levels: in an object, in a component and at the top of the
    // file. Each is reported with its own path, built from object names, with the component's type
    // added for a key inside one.
    auto r = SceneLoader::LoadText(R"({"objects": [{"name": "Menu", "children": [
        {"name": "Play", "postion": [1, 2], "components": [{"type": "Probe", "feilds": {}}]}]}],
      "materal": {}})",
                                   "panels/menu.json");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_TRUE(ErrorWith("panels/menu.json: Menu/Play: unknown key 'postion'"));
    EXPECT_TRUE(ErrorWith("panels/menu.json: Menu/Play Probe: unknown key 'feilds'"));
    EXPECT_TRUE(ErrorWith("panels/menu.json: top level: unknown key 'materal'"));
    EXPECT_NE(r.roots[0]->transform()->Find("Play"), nullptr) << "the rest still loads";
}

TEST_F(SceneAuthoringTest, ReferencesByPathFromTheFileTheSceneAndAnotherFile) {
    Write("scene/pieces/other.json",
          R"({"objects": [{"name": "Other", "components": [{"type": "Probe"}]}]})");
    // This scene is loaded first because the panel's "/Services/Nav" is looked up among objects
    // that already exist.
    auto scene = SceneLoader::LoadText(R"({"objects": [{"name": "Services", "children": [
        {"name": "Nav", "components": [{"type": "Probe", "fields": {"label": "nav"}}]}]}]})",
                                       "game.json");
    ASSERT_TRUE(scene.ok);
    // The four ways to refer: "Box/Inner" starts at the root object of this file, "." is that
    // root, a leading slash searches the scene's roots, and "file" loads another file. Box stands
    // after the components that name it, so references can be resolved only once the file's
    // objects are made.
    auto r = SceneLoader::LoadText(R"({"objects": [{"name": "Panel", "template": true,
        "components": [{"type": "Probe", "fields": {"other": {"ref": "Box/Inner"}, "peer": {"ref": "/Services/Nav"},
           "handlers": [{"target": {"ref": "."}, "method": "Ping"}, {"target": {"file": "scene/pieces/other"}, "method": "Ping"}]}}],
        "children": [{"name": "Box", "children": [{"name": "Inner"}]}]}]})",
                                   "panel.json");
    ASSERT_TRUE(r.ok) << r.error;
    Probe* p = ProbeOn(r.roots[0], "");
    ASSERT_NE(p, nullptr);
    // The same kind of reference fills two kinds of field: "other" receives the object, while
    // "peer" receives the Probe on the object found.
    EXPECT_EQ(p->other.get(), r.roots[0]->transform()->Find("Box/Inner")->gameObject());
    ASSERT_NE(p->peer.get(), nullptr);
    EXPECT_EQ(p->peer->label, "nav");
    ASSERT_EQ(p->handlers.size(), 2u);
    EXPECT_EQ(p->handlers[0].target.get(), r.roots[0]);
    ASSERT_NE(p->handlers[1].target.get(), nullptr);
    EXPECT_EQ(static_cast<GameObject*>(p->handlers[1].target.get())->name, "Other");
    // An empty text is part of every line, so this says that no error was logged at all, by either
    // load.
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));

    // Three references that lead nowhere, in one component: each gets its own line, so the first
    // failure must not end the reading of the fields.
    SceneLoader::LoadText(R"({"objects": [{"name": "P", "components": [{"type": "Probe", "fields": {
        "other": {"ref": "Nope"}, "peer": {"ref": "/Nowhere"}, "handlers": [{"target": {"file": "no/file"}, "method": "Ping"}]}}]}]})",
                          "bad.json");
    // The wording tells the two searches apart: without a leading slash the object was sought in
    // this file, with one in the scene.
    EXPECT_TRUE(ErrorWith("bad.json: P Probe.other: expected an object of this file at 'Nope'"));
    EXPECT_TRUE(ErrorWith("bad.json: P Probe.peer: expected an object of the scene at '/Nowhere'"));
    EXPECT_TRUE(ErrorWith("handlers.0: expected an existing scene file"));
}

// Where names repeat, the first object (in creation and child order) whose whole path exists wins,
// for the scene's roots, a file's own objects and files loaded on the way, in any order of loads.
TEST_F(SceneAuthoringTest, RepeatedNamesResolveToTheFirstWholePath) {
    Write("scene/pieces/uses_scene.json", R"({"objects": [{"name": "Uses", "components": [{"type": "Probe",
        "fields": {"peer": {"ref": "/Services/Nav"}}}]}]})");
    // Only one whole path /Services/Box/Nav exists, through the second Services and its second
    // Box. A search that settled on the first match for each name would stop at the first
    // Services, which has no children. Repeated names do not make the load fail, so ok stays true.
    auto scene = SceneLoader::LoadText(R"({"objects": [
        {"name": "Services"},
        {"name": "Services", "children": [{"name": "Box"}, {"name": "Box", "children": [
            {"name": "Nav", "components": [{"type": "Probe", "fields": {"label": "second"}}]}]}]},
        {"name": "Me", "components": [{"type": "Probe", "fields": {"peer": {"ref": "/Services/Box/Nav"},
            "other": {"ref": "/Me"}, "handlers": [{"target": {"file": "scene/pieces/uses_scene"}, "method": "Ping"}]}}]}]})",
                                       "game.json");
    ASSERT_TRUE(scene.ok) << scene.error;
    // The roots come back in file order, the two objects named Services first, so Me is at index
    // 2.
    Probe* me = ProbeOn(scene.roots[2], "");
    ASSERT_NE(me, nullptr);
    ASSERT_NE(me->peer.get(), nullptr);
    EXPECT_EQ(me->peer->label, "second");
    EXPECT_EQ(me->other.get(), scene.roots[2]);
    // The file loaded while the scene's fields load sees the scene's roots.
    ASSERT_EQ(me->handlers.size(), 1u);
    // This file was loaded while the scene's own fields were being read. Its "/Services/Nav" skips
    // the Box level, so it matches nothing, though both names exist.
    auto* uses = static_cast<GameObject*>(me->handlers[0].target.get());
    ASSERT_NE(uses, nullptr);
    EXPECT_EQ(uses->GetComponent<Probe>()->peer.get(), nullptr) << "no root Services has a child Nav";

    // A root made after the first load is found by the next one.
    SceneLoader::LoadText(R"({"objects": [{"name": "Services", "children": [{"name": "Nav",
        "components": [{"type": "Probe", "fields": {"label": "third"}}]}]}]})",
                          "more.json");
    // The scene now has three roots named Services and only the newest has Nav as a direct child,
    // so a list of roots kept from the first load would miss it. Inside the panel "A/B" poses the
    // same question: the first A is empty.
    auto panel = SceneLoader::LoadText(R"({"objects": [{"name": "Panel", "template": true, "components": [
        {"type": "Probe", "fields": {"peer": {"ref": "/Services/Nav"}, "other": {"ref": "A/B"}}}],
        "children": [{"name": "A"}, {"name": "A", "children": [{"name": "B"}]}]}]})",
                                       "panel.json");
    ASSERT_TRUE(panel.ok) << panel.error;
    Probe* p = ProbeOn(panel.roots[0], "");
    ASSERT_NE(p->peer.get(), nullptr);
    EXPECT_EQ(p->peer->label, "third");
    ASSERT_NE(p->other.get(), nullptr);
    // B's parent has to be the second A, which has sibling index 1.
    EXPECT_EQ(static_cast<GameObject*>(p->other.get())->transform()->parent()->GetSiblingIndex(), 1);
}

TEST_F(SceneAuthoringTest, APieceIsCopiedInPlaceWithItsOverrides) {
    // The piece has a value for everything the use below overrides or leaves alone: a position, a
    // label, a count and a reference to its own child.
    Write("scene/pieces/bar.json", R"({"objects": [{"name": "Bar", "position": [5, 5],
        "components": [{"type": "Probe", "fields": {"label": "bar", "count": 1, "other": {"ref": "Next"}}}],
        "children": [{"name": "Next", "components": [{"type": "Probe", "fields": {"label": "next"}}]},
                     {"name": "Back", "components": [{"type": "Probe", "fields": {"label": "back"}}]}]}]})");
    // A key of "set" names its target in up to two parts: "Probe.count" is a field on the piece's
    // root, "Back:active" an object key on the child Back, and "Next:Probe.handlers" a component
    // field on the child Next. The second use has no overrides, to show what the first one leaves
    // untouched.
    auto r = SceneLoader::LoadText(
        R"({"objects": [{"name": "Screen", "components": [{"type": "Probe", "fields": {"label": "screen"}}],
        "children": [
          {"piece": "scene/pieces/bar", "name": "TopBar", "position": [0, 300],
           "set": {"Probe.count": 7, "Back:active": false,
                   "Next:Probe.handlers": [{"target": {"ref": "."}, "method": "Ping"}]},
           "children": [{"name": "Extra"}]},
          {"piece": "scene/pieces/bar", "name": "LowBar"}]}]})",
        "screen.json");
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_FALSE(Log::Contains(LogLevel::Error, ""));
    GameObject* screen = r.roots[0];
    Probe* top = ProbeOn(screen, "TopBar");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->count, 7) << "the override wins over the piece's own value";
    EXPECT_EQ(top->label, "bar");
    // The position at the use replaces the piece's [5, 5] and is not added to it; with two numbers
    // given, z is 0.
    EXPECT_EQ(top->gameObject()->transform()->localPosition, Vector3(0, 300, 0));
    EXPECT_EQ(top->other.get(), screen->transform()->Find("TopBar/Next")->gameObject())
        << "a reference inside the piece resolves from the piece's root";
    // Find has to return objects that are switched off too, or there would be no Back here to ask.
    EXPECT_FALSE(screen->transform()->Find("TopBar/Back")->gameObject()->activeSelf());
    // Children written at the use join those of the piece: Next and Back are still there beside
    // Extra.
    EXPECT_NE(screen->transform()->Find("TopBar/Extra"), nullptr);
    Probe* next = ProbeOn(screen, "TopBar/Next");
    ASSERT_EQ(next->handlers.size(), 1u);
    EXPECT_EQ(next->handlers[0].target.get(), screen)
        << "an override's reference resolves from where it is written";
    Probe* low = ProbeOn(screen, "LowBar");
    ASSERT_NE(low, nullptr);
    EXPECT_EQ(low->count, 1) << "each use is its own copy";
    // Each copy's reference leads to its own Next: LowBar's does not point into TopBar.
    EXPECT_EQ(low->other.get(), screen->transform()->Find("LowBar/Next")->gameObject());
}

TEST_F(SceneAuthoringTest, BadPieceUsesAreErrorsAndLeaveTheRest) {
    // The piece contains a use of itself, so copying it in without a check would never end.
    Write("scene/pieces/loop.json",
          R"({"objects": [{"name": "L", "children": [{"piece": "scene/pieces/loop"}]}]})");
    Write("scene/pieces/two.json", R"({"objects": [{"name": "A"}, {"name": "B"}]})");
    Write("scene/pieces/ok.json", R"({"objects": [{"name": "Ok", "components": [{"type": "Probe"}]}]})");
    // Three uses fail as a whole: a loop, a file with two roots and a missing file. The fourth
    // piece is good but has four bad "set" keys, each reported by itself. The last object has
    // "set" without being a piece.
    auto r = SceneLoader::LoadText(R"({"objects": [{"name": "S", "children": [
        {"piece": "scene/pieces/loop"}, {"piece": "scene/pieces/two"}, {"piece": "scene/pieces/none"},
        {"piece": "scene/pieces/ok", "set": {"Probe.nope": 1, "Missing:active": true, "Probe2.count": 1, "colour": 1}},
        {"name": "plain", "set": {}}]}]})",
                                   "s.json");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(ErrorWith("the piece 'scene/pieces/loop' uses itself"));
    EXPECT_TRUE(ErrorWith("the piece file 'scene/pieces/two' must hold exactly one root object"));
    EXPECT_TRUE(ErrorWith("no piece file 'scene/pieces/none'"));
    EXPECT_TRUE(ErrorWith("set 'Probe.nope': unknown field 'nope'"));
    EXPECT_TRUE(ErrorWith("set 'Missing:active': the piece has no object 'Missing'"));
    EXPECT_TRUE(ErrorWith("set 'Probe2.count': the object has no component Probe2"));
    EXPECT_TRUE(ErrorWith("set 'colour': 'colour' is neither an object key nor Type.field"));
    EXPECT_TRUE(ErrorWith("s.json: S/plain: \"set\" overrides the fields of a piece"));
    // The bad overrides do not cost the piece its place. The use gives no name, so the object
    // keeps the one from the piece's own root, Ok.
    EXPECT_NE(r.roots[0]->transform()->Find("Ok"), nullptr);
}

TEST_F(SceneAuthoringTest, PictureNamesAreCheckedWhenTheFileLoads) {
    // The two fields hold a picture differently: "sprite" keeps its path as text, "picture" keeps
    // the loaded picture. Both are checked while the file loads, before anything is drawn.
    auto r = SceneLoader::LoadText(R"({"objects": [
        {"name": "good", "components": [{"type": "Probe", "fields": {"sprite": "star", "picture": "star"}}]},
        {"name": "bad", "components": [{"type": "Probe", "fields": {"sprite": "stra", "picture": "no/such"}}]},
        {"name": "none", "components": [{"type": "Probe", "fields": {"sprite": "", "picture": null}}]}]})",
                                   "pics.json");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(ProbeOn(r.roots[0], "")->sprite, "star");
    EXPECT_NE(ProbeOn(r.roots[0], "")->picture, nullptr);
    // A path that fails the check is not kept: the field stays empty.
    EXPECT_EQ(ProbeOn(r.roots[1], "")->sprite, "");
    EXPECT_TRUE(
        ErrorWith("pics.json: bad Probe.sprite: expected the path of an existing picture, found \"stra\""));
    EXPECT_TRUE(ErrorWith(
        "pics.json: bad Probe.picture: expected the path of an existing picture, found \"no/such\""));
    // This counts lines of every level, so a stray warning would fail it as well.
    EXPECT_EQ(Log::Entries().size(), 2u) << "an empty name or null is no picture, and no error";
}

// Values of the wrong kind or out of range: one error line each, never an exception out of the loader.
TEST_F(SceneAuthoringTest, WrongTypesAndHugeNumbersAreErrorLines) {
    // The numbers are chosen by size: 1099511627776 is 2 to the 40th, beyond 32 bits;
    // 18446744073709551615 is the largest unsigned 64-bit number, which would become -1 if forced
    // into a signed one; 1e300 fits a double but not a float. All are valid JSON, so the refusal
    // comes from reading the field and not from the parser.
    struct Case {
        const char* object;
        const char* error;
    } cases[] = {
        {R"({"name": "a", "template": "yes"})", "a: \"template\" must be true or false"},
        {R"({"name": "a", "components": [{"type": "Probe", "fields": {"count": 1099511627776}}]})",
         "count: expected a number in range"},
        {R"({"name": "a", "components": [{"type": "Probe", "fields": {"count": 18446744073709551615}}]})",
         "count: expected a number in range"},
        {R"({"name": "a", "position": [1e300, 0, 0]})", "position: expected a number in range"},
        {R"({"name": "a", "layer": 40})", "layer: expected a whole number from 0 to 31"},
        {R"({"name": "a", "active": 1})", "active: expected true or false"},
        {R"({"name": "a", "id": "x"})", "\"id\" must be a whole number"},
        {R"({"name": 5})", "\"name\" must be a text"},
        {R"({"name": "a", "components": [{"type": "Probe", "fields": {"handlers": [{"method": "Ping", "tagret": 1}]}}]})",
         "tagret: expected no such key in a call"},
    };
    for (const Case& c : cases) {
        // The two large counts expect the same text, so the first one's line must be gone before
        // the second is tried.
        Log::Clear();
        // Each case gives one object only, and this wraps it into a whole scene file.
        std::string text = std::string(R"({"objects": [)") + c.object + "]}";
        auto r = SceneLoader::LoadText(text, "t.json");
        EXPECT_TRUE(r.ok) << c.object << ": " << r.error;
        EXPECT_TRUE(ErrorWith(c.error)) << c.object;
    }
    Log::Clear();
    // Three faults in one material give three lines, so reading goes on after each of them.
    auto r = SceneLoader::LoadText(R"({"materials": {"M": {"renderQueue": "x", "textures": 5, "shade": 1}},
        "objects": []})",
                                   "m.json");
    EXPECT_TRUE(r.ok);
    EXPECT_TRUE(ErrorWith("materials.M.renderQueue: expected a whole number"));
    EXPECT_TRUE(ErrorWith("M.textures: expected an object"));
    EXPECT_TRUE(ErrorWith("materials.M: unknown key 'shade'"));
}

TEST_F(SceneAuthoringTest, FilesThatCannotBeScenesAreRefusedWhole) {
    // Each round opens an object and a list, so 20,000 rounds nest 40,000 levels. This first text
    // never closes them and so is not valid JSON in any case.
    std::string deep;
    for (int i = 0; i < 20000; ++i) deep += R"({"name": "x", "children": [)";
    auto r = SceneLoader::LoadText(R"({"objects": [)" + deep, "deep.json");
    EXPECT_FALSE(r.ok);
    // The same depth with every bracket closed, 20,000 pairs and the outer one. Now the text is
    // well formed and only its depth can be refused; code that calls itself once per level could
    // run out of stack on it.
    std::string closed = R"({"objects": [)" + deep;
    for (int i = 0; i < 20000; ++i) closed += "]}";
    closed += "]}";
    r = SceneLoader::LoadText(closed, "deep.json");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("deep.json:1:1: nested deeper than"), std::string::npos) << r.error;

    // A name of 1,048,576 letters followed by the byte 0xff, which never occurs in UTF-8. An error
    // that quoted the whole token would be over a megabyte long and carry the bad byte into the
    // log.
    std::string bigToken = "{\"objects\": [{\"name\": \"" + std::string(1 << 20, 'a') + "\xff\"}]}";
    r = SceneLoader::LoadText(bigToken, "utf.json");
    EXPECT_FALSE(r.ok);
    EXPECT_LT(r.error.size(), 400u) << "the offending token is cut";
    EXPECT_EQ(r.error.find('\xff'), std::string::npos) << "bytes that are not text are escaped";

    // 1e999 is too large even for a double, so the parser itself gives up and the whole file is
    // refused. With 1e300 in the test above the file parses, and only the position is an error.
    r = SceneLoader::LoadText(R"({"objects": [{"name": "a", "position": [1e999, 0, 0]}]})", "huge.json");
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("huge.json:1:1: number overflow"), std::string::npos) << r.error;

    // A folder exists and can be found by its path, so a check that something is there would not
    // be enough.
    r = SceneLoader::LoadFile(dir_.path().string());
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos);
    std::string fifo = dir_ / "fifo.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    r = SceneLoader::LoadFile(fifo);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos)
        << "a pipe is never read, so never waited on";
    // This device gives zero bytes without end, so reading it to the end of the file would never
    // finish.
    r = SceneLoader::LoadFile("/dev/zero");
    EXPECT_FALSE(r.ok);
}

}  // namespace
