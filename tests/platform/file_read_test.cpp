// A file is read into a buffer of its own size: the cap bounds what a wrong file may cost, it is
// not what every read allocates (scene files once each cost a zero-filled 16 MiB).
#include "platform/file_read.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/test_files.h"

namespace zd {
namespace {

TEST(FileRead, ASmallFileCostsItsSizeAndWhatIsNotAFileOrTooLargeIsRefused) {
    test::TempDir dir;
    std::ofstream(dir / "small.json") << "{\"a\": 1}";
    std::ofstream(dir / "large.json") << std::string(5000, 'x');
    ASSERT_EQ(mkfifo((dir / "fifo").c_str(), 0644), 0);

    std::string text, error;
    ASSERT_TRUE(ReadRegularFile(dir / "small.json", size_t{16} << 20, text, &error)) << error;
    EXPECT_EQ(text, "{\"a\": 1}");
    EXPECT_LT(text.capacity(), 4096u) << "the buffer is sized by the cap, not by the file";

    const struct {
        const char* what;
        std::string path;
    } refused[] = {
        {"larger than the cap", dir / "large.json"},
        {"a FIFO", dir / "fifo"},
        {"a device", "/dev/zero"},
        {"a folder", dir / "."},
        {"missing", dir / "none.json"},
    };
    for (const auto& r : refused) {
        std::string out = "left over", why;
        EXPECT_FALSE(ReadRegularFile(r.path, 4096, out, &why)) << r.what;
        EXPECT_TRUE(out.empty()) << r.what;
        EXPECT_NE(why.find(r.path), std::string::npos) << r.what << ": " << why;
    }
}

}  // namespace
}  // namespace zd
