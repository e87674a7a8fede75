#pragma once
// Small helpers for platform tests: a scratch folder and sound files made on the spot.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace zd::test {

/// A fresh folder under the system's temp dir, removed with everything in it at the end.
class TempDir {
  public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zd-platform-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string operator/(const std::string& name) const { return (path_ / name).string(); }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void PutLe(std::vector<uint8_t>& b, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) b.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

inline void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

struct WavLayout {
    uint16_t format = 1;  // PCM
    uint16_t channels = 1;
    uint32_t rate = 8000;
    uint16_t bits = 16;
    uint32_t frames = 800;
    bool listChunkFirst = false;  // an odd-sized chunk before "fmt ", as some editors write
    uint32_t declaredExtra = 0;   // data chunk claims this many bytes more than it holds
};

/// A WAV file's bytes: silence of `frames` frames in the given format.
inline std::vector<uint8_t> MakeWav(const WavLayout& s) {
    const uint32_t block = s.channels * (s.bits / 8u);
    const uint32_t dataBytes = s.frames * block;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    PutLe(b, 0, 4);  // patched below
    PutTag(b, "WAVE");
    if (s.listChunkFirst) {
        PutTag(b, "LIST");
        PutLe(b, 3, 4);
        b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes and the pad byte
    }
    PutTag(b, "fmt ");
    PutLe(b, 16, 4);
    PutLe(b, s.format, 2);
    PutLe(b, s.channels, 2);
    PutLe(b, s.rate, 4);
    PutLe(b, s.rate * block, 4);
    PutLe(b, block, 2);
    PutLe(b, s.bits, 2);
    PutTag(b, "data");
    PutLe(b, dataBytes + s.declaredExtra, 4);
    b.resize(b.size() + dataBytes, s.bits == 8 ? 0x80 : 0);
    const uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

/// Writes a 16-bit mono PCM WAV of `seconds` length and returns its path.
inline std::string WriteWav(const TempDir& dir, const std::string& name, double seconds,
                            uint32_t rate = 8000) {
    WavLayout s;
    s.rate = rate;
    s.frames = static_cast<uint32_t>(seconds * rate);
    const std::string path = dir / name;
    WriteBytes(path, MakeWav(s));
    return path;
}

}  // namespace zd::test
