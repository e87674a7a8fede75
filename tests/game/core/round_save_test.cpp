// The saved round's file form and the store that writes and names it: a round comes back as it went
// in, and a file that is damaged anywhere, cut short or pointing outside itself is refused whole.
#include "game/core/round_save.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/settings.h"
#include "game/core/round_store.h"
#include "game/game_fixture.h"

namespace zd::test {
namespace {

namespace fs = std::filesystem;

// Four bytes a pixel, so 6 by 9 gives 216 bytes. Byte i is `i * 7 + seed` cut to eight bits: seed
// 1 gives 1, 8, 15 and so on. Neighbouring bytes differ, so bytes that come back shifted by one do
// not compare equal.
PictureState Pixels(int w, int h, uint8_t seed) {
    PictureState p;
    p.kind = PictureState::Kind::Pixels;
    p.name = "painted";
    p.width = w;
    p.height = h;
    auto bytes = std::make_shared<std::vector<uint8_t>>(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < bytes->size(); ++i) (*bytes)[i] = static_cast<uint8_t>(i * 7 + seed);
    p.pixels = bytes;
    return p;
}

// The name is what follows the first slash, so "Backgrounds/Background4" is named "Background4".
// With no slash, `find` gives npos, npos + 1 wraps to 0 and the name is the whole path.
PictureState Resource(const std::string& path) {
    PictureState p;
    p.kind = PictureState::Kind::Resource;
    p.path = path;
    p.name = path.substr(path.find('/') + 1);
    return p;
}

RoundSnapshot SampleRound() {
    RoundSnapshot r;
    r.screen = "HandDecorationPanel";
    r.characterIndex = "2";
    r.washingStep = 4;
    r.nailShapeNumber = 3;
    r.handimagename = "2";
    r.clickedDepth = 12;
    r.handReached = true;
    r.background = Resource("Backgrounds/Background4");
    r.skin = Resource("handSkin2/2");
    r.rings[1] = Resource("ringsnew/5");
    // Each nail gets the same shape first; the lines after it then give nails 0, 2 and 3 contents
    // that differ, so a nail stored under another's index would change the round.
    for (int k = 0; k < RoundSnapshot::kNails; ++k) r.nails[k].shape = Resource("shapeBig/3");
    r.nails[0].polish = Pixels(6, 9, 1);
    r.nails[3].polish = Pixels(5, 4, 2);
    r.nails[3].pattern = Resource("Pattren/7");
    r.nails[3].shapeShown = false;
    r.nails[2].art = Resource("half nail/12");
    r.nails[2].artPosition = {0, -40.5f, 0};
    r.nails[2].artWidth = 222;
    r.nails[2].artHeight = 436;
    DecorationState d;
    d.name = "gem(Clone)";
    d.tag = "gem";
    d.picture = Resource("decore1/4");
    d.position = {12.5f, -3.25f, 0};
    d.rotation = {0, 0, 33.3f};
    d.scale = {1.4f, 1.4f, 1};
    d.depth = 7;
    d.width = 48;
    d.height = 52.5f;
    // The list holds the same decoration twice, and the next line hides the second, so the two
    // entries differ in nothing but `active`.
    r.nails[3].decorations = {d, d};
    r.nails[3].decorations[1].active = false;
    r.nailGuide = false;
    return r;
}

std::vector<uint8_t> Bytes(const RoundSnapshot& r) {
    return EncodeRound(r);
}

TEST(RoundSave, ARoundComesBackAsItWentIn) {
    const RoundSnapshot in = SampleRound();
    const std::vector<uint8_t> bytes = Bytes(in);
    RoundSnapshot out;
    std::string why;
    ASSERT_TRUE(DecodeRound(bytes.data(), bytes.size(), &out, &why)) << why;
    EXPECT_EQ(out, in);
    // `pixels` is a shared pointer and the decoded round has a buffer of its own, so the bytes
    // behind the pointers are compared. The assertion before it keeps a missing buffer from being
    // dereferenced.
    ASSERT_TRUE(out.nails[0].polish.pixels);
    EXPECT_EQ(*out.nails[0].polish.pixels, *in.nails[0].polish.pixels);
}

TEST(RoundSave, EveryDamagedOrCutFileIsRefusedWhole) {
    const std::vector<uint8_t> good = Bytes(SampleRound());
    RoundSnapshot untouched = SampleRound();
    // This marker is in no encoded file, so finding it in `out` after a refusal shows that the
    // decoder did not write the header it had read so far.
    untouched.characterIndex = "untouched";
    // A flipped bit anywhere: in the magic, the lengths, the checksum, the header or the pixels.
    for (size_t at = 0; at < good.size(); at += 1 + good.size() / 300) {
        // A new copy each time keeps the damage to one bit. The step is 1 plus a 300th of the
        // size: a file of 3000 bytes is hit at each 11th byte, one under 300 bytes at each byte.
        std::vector<uint8_t> bad = good;
        bad[at] ^= 0x10;
        RoundSnapshot out = untouched;
        std::string why;
        EXPECT_FALSE(DecodeRound(bad.data(), bad.size(), &out, &why)) << "byte " << at;
        EXPECT_EQ(out.characterIndex, "untouched");
    }
    // Cut short at every length, or with bytes after its end (two saves run together).
    for (size_t len = 0; len < good.size(); len += 1 + good.size() / 200)
        EXPECT_FALSE(DecodeRound(good.data(), len, nullptr, nullptr)) << "cut at " << len;
    std::vector<uint8_t> longer = good;
    // The first save in `longer` is complete and right, so the refusal has to come from the 40
    // bytes left over after it.
    longer.insert(longer.end(), good.begin(), good.begin() + 40);
    EXPECT_FALSE(DecodeRound(longer.data(), longer.size(), nullptr, nullptr));
}

// A file whose checksum is right but whose header points pictures outside the file, out of their
// sizes or at paths leaving the resources, as a hand-made file could.
TEST(RoundSave, AWellFormedFileWithWrongContentsIsRefused) {
    // `change` edits the snapshot before it is encoded, so the wrong value is written by
    // EncodeRound itself. Width 7 on the first polish, for example, claims 7 * 9 * 4 = 252 bytes
    // while its buffer still holds 216.
    struct Case {
        const char* what;
        std::function<void(RoundSnapshot&)> change;
    } cases[] = {
        {"a screen a round is not played on", [](RoundSnapshot& r) { r.screen = "PrivacyPolicy"; }},
        {"a path out of the resources", [](RoundSnapshot& r) { r.skin.path = "../../etc/passwd"; }},
        {"an absolute path", [](RoundSnapshot& r) { r.background.path = "/etc/passwd"; }},
        {"pixels that do not match the size", [](RoundSnapshot& r) { r.nails[0].polish.width = 7; }},
        {"a huge picture",
         [](RoundSnapshot& r) {
             r.nails[0].polish.width = 100000;
             r.nails[0].polish.height = 1;
         }},
    };
    for (const Case& c : cases) {
        RoundSnapshot r = SampleRound();
        c.change(r);
        const std::vector<uint8_t> bytes = Bytes(r);
        std::string why;
        EXPECT_FALSE(DecodeRound(bytes.data(), bytes.size(), nullptr, &why)) << c.what;
    }
}

// Gives each test an empty place for its saves. The process id in the folder's name keeps test
// programs running at the same time apart, and the folder is removed before as well as after a
// test, in case an earlier run left one behind.
class RoundStoreTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        dir = (fs::temp_directory_path() / ("zd-round-store-" + std::to_string(getpid()))).string();
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // `directory_iterator` throws when the folder does not exist, so call this after something has
    // been saved.
    std::vector<std::string> Files() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        return out;
    }
    // Counts what is above Info, errors included, so a test that expects 0 or 1 also notices an
    // unexpected error.
    int Warnings() const {
        int n = 0;
        for (const auto& e : Log::Entries()) n += e.level != LogLevel::Info;
        return n;
    }
    std::string dir;
};

TEST_F(RoundStoreTest, ASaveIsNamedOnceCompleteAndTheOneBeforeIsKept) {
    RoundStore store(dir);
    EXPECT_FALSE(store.Load());
    for (int k = 1; k <= 4; ++k) {
        auto r = std::make_shared<RoundSnapshot>(SampleRound());
        // The depth is the round's number, which tells the four saves apart: a store that handed
        // back the save before would give k - 1.
        r->clickedDepth = k;
        store.Submit(r);
        store.Flush();
        ASSERT_TRUE(RoundStore::HasSave());
        auto back = store.Load();
        ASSERT_TRUE(back);
        EXPECT_EQ(back->clickedDepth, k);
    }
    // The named save and the one before it; older ones of this run are gone.
    EXPECT_EQ(Files().size(), 2u);
    // This covers the first Load as well, so having no save yet is not worth a warning.
    EXPECT_EQ(Warnings(), 0);
}

TEST_F(RoundStoreTest, ADamagedSaveIsRefusedWithOneLineAndForgotten) {
    {
        // The writing store is gone before the file is cut, so the Load further down has to read
        // the disk through a second store.
        RoundStore store(dir);
        store.Submit(std::make_shared<RoundSnapshot>(SampleRound()));
        store.Flush();
    }
    // The setting holds the file's name within the folder, not its full path.
    const std::string file = dir + "/" + Settings::GetString(RoundStore::kKey);
    const auto size = fs::file_size(file);
    fs::resize_file(file, size / 2);  // a partial write, as a full disk leaves
    Log::Clear();
    RoundStore store(dir);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(Warnings(), 1);
    EXPECT_FALSE(RoundStore::HasSave());
    // The refused save was forgotten by the first Load, so this one has nothing to open and the
    // count stays at one.
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(Warnings(), 1);
}

// The stored name is refused like a damaged file: one warning, and the setting no longer counts as
// a save.
TEST_F(RoundStoreTest, ANameThatLeavesTheFolderIsNotOpened) {
    Settings::SetString(RoundStore::kKey, "../settings.db");
    RoundStore store(dir);
    EXPECT_FALSE(store.Load());
    EXPECT_EQ(Warnings(), 1);
    EXPECT_FALSE(RoundStore::HasSave());
}

}  // namespace
}  // namespace zd::test
