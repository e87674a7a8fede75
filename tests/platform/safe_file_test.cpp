// Files the game writes never write through something planted at their path or a temporary name.
#include "platform/safe_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/image.h"
#include "platform/log.h"
#include "platform/test_files.h"

namespace zd {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// One pixel at four bytes each, so width and height of 1 go with exactly the four bytes in rgba.
Image OnePixel() {
    Image img;
    img.width = img.height = 1;
    img.rgba = {1, 2, 3, 255};
    return img;
}

// The ways the game writes a file, each given the path and returning whether it succeeded.
struct Writer {
    const char* name;
    std::function<bool(const std::string&)> write;
};

// Each of these runs through the same table of cases below, so another way of writing a file gets
// full coverage by being added here.
const Writer kWriters[] = {
    {"safe file",
     [](const std::string& path) {
         // The && chain stops at the first failure, so Commit is not reached after a failed Open
         // or Write. The cleanup is then left to the destructor of f as the lambda returns.
         SafeFile f;
         std::string error;
         return f.Open(path, &error) && f.Write("new", 3, &error) && f.Commit(&error);
     }},
    {"png", [](const std::string& path) { return WritePng(path, OnePixel()); }},
    {"log",
     [](const std::string& path) {
         // The result is kept from this call because the log is shared by the process and is
         // pointed elsewhere before returning.
         const bool ok = Log::SetFile(path);
         Log::SetFile("");
         return ok;
     }},
};

// Every writer meets every planted object in one folder. A refused write must leave the object as
// it was, an accepted one must end in a regular file, and the victim keeps its bytes either way.
TEST(SafeFile, PlantedLinksAndNonFilesAreNeverWrittenThroughOrReplaced) {
    for (const Writer& w : kWriters) {
        SCOPED_TRACE(w.name);
        TempDir dir;
        const std::string target = dir / "victim";
        test::WriteBytes(target, {'o', 'l', 'd'});
        const std::string path = dir / "out";

        const struct {
            const char* name;
            std::function<void()> plant;
            bool written;  // the write goes ahead (over nothing or over a regular file)
        } cases[] = {
            {"link at the path", [&] { fs::create_symlink(target, path); }, false},
            {"link at the old temporary name",
             [&] { fs::create_symlink(target, path + ".tmp-" + std::to_string(getpid())); }, true},
            {"dangling link at the path", [&] { fs::create_symlink(dir / "nowhere", path); }, false},
            {"folder at the path", [&] { fs::create_directory(path); }, false},
            {"fifo at the path", [&] { ASSERT_EQ(mkfifo(path.c_str(), 0644), 0); }, false},
            {"regular file at the path", [&] { test::WriteBytes(path, {'x'}); }, true},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.name);
            // The cases share the folder, so what the last one left is cleared first. remove_all
            // deletes a link itself and not what it points to, so the victim outlives the link
            // cases.
            for (const auto& e : fs::directory_iterator(dir.path()))
                if (e.path() != target) fs::remove_all(e.path());
            // Opening a fifo for plain writing blocks while nobody reads it, so a writer that
            // stops checking the file type may hang here instead of failing.
            c.plant();
            // symlink_status looks at the link itself. Following it would report the victim's
            // regular file, or nothing at all for the dangling link, and a replaced link could go
            // unnoticed.
            const auto before = fs::symlink_status(path).type();
            EXPECT_EQ(w.write(path), c.written);
            EXPECT_EQ(test::ReadBytes(target), (std::vector<uint8_t>{'o', 'l', 'd'}));
            if (c.written) {
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
            } else {
                EXPECT_EQ(fs::symlink_status(path).type(), before);
            }
            // No temporary file is left behind, whatever happened.
            for (const auto& e : fs::directory_iterator(dir.path()))
                EXPECT_EQ(e.path().filename().string().find(".out.tmp-"), std::string::npos) << e.path();
        }
    }
}

TEST(SafeFile, CommittedFileHasItsBytesAndMode0644) {
    TempDir dir;
    const std::string path = dir / "a.txt";
    // The umask belongs to the whole process and differs between machines. With 022 even a file
    // created as 0666 ends as 0644, so the mode expected below is fixed; the old mask is put back
    // after the commit.
    const mode_t old = umask(022);
    SafeFile f;
    std::string error;
    ASSERT_TRUE(f.Open(path, &error)) << error;
    EXPECT_FALSE(fs::exists(path));  // nothing is visible before the commit
    ASSERT_TRUE(f.Write("hello", 5, &error)) << error;
    ASSERT_TRUE(f.Commit(&error)) << error;
    umask(old);
    EXPECT_EQ(test::ReadBytes(path), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    // One entry in the folder means that the temporary file became a.txt or was removed.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(SafeFile, AnUncommittedFileLeavesNothing) {
    TempDir dir;
    {
        // The inner scope destroys f without a commit, and only then is the folder looked at.
        SafeFile f;
        std::string error;
        ASSERT_TRUE(f.Open(dir / "a.txt", &error)) << error;
        ASSERT_TRUE(f.Write("x", 1, &error));
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST(SafeFile, AFullDiskIsAFailureNotASuccess) {
    // /dev/full's folder cannot take a temporary file as non-root, and as root the device itself
    // must never be replaced: either way the write fails and the device stays a device.
    EXPECT_FALSE(WritePng("/dev/full", OnePixel()));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Directory order is unspecified, so the names are sorted to compare with a literal list. A space
// sorts before a dot, which puts "a (2).png" ahead of "a.png".
std::vector<std::string> Names(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

// Only ever adding a file: what appears at the name while the bytes are written is kept, and a
// folder swapped for a link meanwhile gets nothing and keeps no temporary file.
TEST(SafeFile, ANeverReplacingWriteKeepsWhatAppearsAndFollowsNoSwappedFolder) {
    const SafeFileOptions add{.neverReplace = true, .folderNotALink = true};
    {
        SCOPED_TRACE("a file appears at the name");
        TempDir dir;
        SafeFile f;
        std::string error;
        ASSERT_TRUE(f.Open(dir / "a.png", &error, add)) << error;
        ASSERT_TRUE(f.Write("new", 3, &error));
        // Planted after Open and Write succeeded, so a check made only at opening would miss it.
        // The name has to be claimed at the commit without replacing anything.
        test::WriteBytes(dir / "a.png", {'o', 'l', 'd'});
        EXPECT_FALSE(f.Commit(&error));
        EXPECT_TRUE(f.nameTaken());
        EXPECT_EQ(test::ReadBytes(dir / "a.png"), (std::vector<uint8_t>{'o', 'l', 'd'}));
        // A commit refused for a taken name keeps the bytes already written, so a new name and a
        // second Commit are enough, with no second Write.
        f.Retarget(dir / "a (2).png");
        ASSERT_TRUE(f.Commit(&error)) << error;
        EXPECT_EQ(Names(dir.path()), (std::vector<std::string>{"a (2).png", "a.png"})) << "no temporary file";
    }
    {
        SCOPED_TRACE("the folder is a link");
        TempDir dir;
        fs::create_directory(dir / "elsewhere");
        fs::create_directory_symlink(dir / "elsewhere", dir / "album");
        SafeFile f;
        std::string error;
        EXPECT_FALSE(f.Open(dir / "album/a.png", &error, add));
        EXPECT_NE(error.find("not followed"), std::string::npos) << error;
        EXPECT_TRUE(fs::is_empty(dir / "elsewhere"));
    }
    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "the folder is swapped, then the file committed" : "swapped, then abandoned");
        TempDir dir;
        fs::create_directory(dir / "album");
        fs::create_directory(dir / "elsewhere");
        SafeFile f;
        std::string error;
        ASSERT_TRUE(f.Open(dir / "album/a.png", &error, add)) << error;
        ASSERT_TRUE(f.Write("new", 3, &error));
        // The folder moves with the temporary file inside it, and a link takes over its old name.
        // The commit or the cleanup must still reach the folder that was opened, now called
        // "moved", and not look the path up again.
        fs::rename(dir / "album", dir / "moved");
        fs::create_directory_symlink(dir / "elsewhere", dir / "album");
        if (commit)
            EXPECT_TRUE(f.Commit(&error)) << error;
        else
            f.Abandon();
        EXPECT_TRUE(fs::is_empty(dir / "elsewhere")) << "nothing goes through the link";
        EXPECT_EQ(Names(dir / "moved"),
                  commit ? std::vector<std::string>{"a.png"} : std::vector<std::string>{});
    }
}

}  // namespace
}  // namespace zd
