/*
 * Works out a clip's play time from a few byte ranges. ReadClipLength tells the container by its
 * leading bytes and hands the open stream and the file size to WavLength, which walks the chunks,
 * or to OggLength, which looks at the first page and the last 64 KiB. They read through ReadAt, so
 * a truncated file shows up as a short vector whose size has to be known before it is indexed.
 * Failures go through Fail, and `seconds` is written only on success.
 */
#include "platform/clip_info.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

namespace zd {
namespace {

// Builds the value byte by byte, so host byte order and alignment do not matter: 0x44 0xAC gives
// 0xAC44 = 44100.
uint16_t Le16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Le32(const uint8_t* p) {
    return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
}
uint64_t Le64(const uint8_t* p) {
    return uint64_t{Le32(p)} | uint64_t{Le32(p + 4)} << 32;
}

// Returns false so a caller can report and leave in one statement; a null `error` just drops the
// text.
bool Fail(std::string* error, const std::string& path, const std::string& reason) {
    if (error) *error = path + ": " + reason;
    return false;
}

// Returns fewer than `count` bytes when the file ends first. The clear() matters: an earlier short
// read leaves the stream in a failed state, in which the next seek and read would do nothing.
std::vector<uint8_t> ReadAt(std::ifstream& in, uint64_t offset, size_t count) {
    std::vector<uint8_t> bytes(count);
    in.clear();
    in.seekg(static_cast<std::streamoff>(offset));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(count));
    bytes.resize(in ? count : static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
    return bytes;
}

bool WavLength(std::ifstream& in, uint64_t fileSize, const std::string& path, double& seconds,
               std::string* error) {
    enum : uint16_t { kPcm = 1, kFloat = 3, kALaw = 6, kMuLaw = 7, kExtensible = 0xFFFE };
    // The walk ends once format and data are both found, so a "fact" chunk counts only if it comes
    // before that point.
    bool haveFormat = false, haveData = false, haveFact = false;
    uint16_t format = 0, channels = 0, blockAlign = 0;
    uint32_t rate = 0, byteRate = 0, factFrames = 0;
    uint64_t dataBytes = 0;

    // Chunks follow the 12-byte RIFF header, each padded to an even length.
    for (uint64_t pos = 12; pos + 8 <= fileSize && !(haveFormat && haveData);) {
        std::vector<uint8_t> head = ReadAt(in, pos, 8);
        if (head.size() < 8) break;
        const uint32_t size = Le32(head.data() + 4);
        const uint64_t body = pos + 8;
        // The size field may claim more than the file holds: with size 1000 and 600 bytes left,
        // 600 count.
        const uint64_t present = std::min<uint64_t>(size, fileSize - body);
        if (std::memcmp(head.data(), "fmt ", 4) == 0) {
            std::vector<uint8_t> f = ReadAt(in, body, std::min<uint64_t>(present, 40));
            if (f.size() < 16) return Fail(error, path, "WAV format chunk is too short");
            format = Le16(f.data());
            channels = Le16(f.data() + 2);
            rate = Le32(f.data() + 4);
            byteRate = Le32(f.data() + 8);
            blockAlign = Le16(f.data() + 12);
            // The extensible layout keeps the real encoding in the first two bytes of its
            // sub-format GUID, at offset 24.
            if (format == kExtensible && f.size() >= 26) format = Le16(f.data() + 24);
            haveFormat = true;
        } else if (std::memcmp(head.data(), "fact", 4) == 0 && present >= 4) {
            factFrames = Le32(ReadAt(in, body, 4).data());
            haveFact = true;
        } else if (std::memcmp(head.data(), "data", 4) == 0) {
            dataBytes = present;
            haveData = true;
        }
        // An odd chunk is followed by a pad byte: size 5 at position 12 puts the next header at 12
        // + 8 + 5 + 1 = 26. The sum is 64-bit, so a huge size ends the loop instead of wrapping.
        pos = body + size + (size & 1);
    }
    if (!haveFormat) return Fail(error, path, "WAV file has no format chunk");
    if (!haveData) return Fail(error, path, "WAV file has no data chunk");
    if (channels == 0 || rate == 0 || blockAlign == 0) return Fail(error, path, "WAV format chunk is broken");

    // In these encodings one block is one frame over all channels: 176400 bytes with blockAlign 4
    // at 44100 Hz give 1 s, and the integer division drops a partial last block. Other encodings
    // use the frame count from "fact", or failing that the average byte rate.
    const bool framed = format == kPcm || format == kFloat || format == kALaw || format == kMuLaw;
    if (framed)
        seconds = static_cast<double>(dataBytes / blockAlign) / rate;
    else if (haveFact)
        seconds = static_cast<double>(factFrames) / rate;
    else if (byteRate > 0)
        seconds = static_cast<double>(dataBytes) / byteRate;
    else
        return Fail(error, path, "WAV encoding " + std::to_string(format) + " has no usable length");
    return true;
}

// Ogg: the first page carries the codec's identification header with the sample rate; the granule
// position of the stream's last page is its length in samples.
bool OggLength(std::ifstream& in, uint64_t fileSize, const std::string& path, double& seconds,
               std::string* error) {
    std::vector<uint8_t> first = ReadAt(in, 0, static_cast<size_t>(std::min<uint64_t>(fileSize, 65536)));
    if (first.size() < 28) return Fail(error, path, "Ogg file is truncated");
    // Byte 26 counts the entries of the segment table, and the first packet starts right after
    // that table; with one entry it is at 28.
    const size_t segments = first[26];
    const size_t packet = 27 + segments;
    if (first.size() < packet + 19) return Fail(error, path, "Ogg file is truncated");
    // Pages of other streams in the same file carry another serial and are skipped in the search
    // below.
    const uint32_t serial = Le32(first.data() + 14);
    const uint8_t* id = first.data() + packet;

    double rate = 0;
    uint64_t preSkip = 0;
    if (id[0] == 1 && std::memcmp(id + 1, "vorbis", 6) == 0) {
        rate = Le32(id + 12);
    } else if (std::memcmp(id, "OpusHead", 8) == 0) {
        rate = 48000;  // Opus granules always count 48 kHz samples
        preSkip = Le16(id + 10);
    } else {
        return Fail(error, path, "Ogg file holds neither Vorbis nor Opus");
    }
    if (rate <= 0) return Fail(error, path, "Ogg identification header is broken");

    // An Ogg page is at most 65307 bytes, so this tail has room for a whole last page.
    const uint64_t tailStart = fileSize > 65536 ? fileSize - 65536 : 0;
    std::vector<uint8_t> tail = ReadAt(in, tailStart, static_cast<size_t>(fileSize - tailStart));
    // Searches backwards from the last spot where a 27-byte page header fits, so the first match
    // is the latest page. The index is unsigned, hence the break at 0 before it would wrap.
    for (size_t i = tail.size() >= 27 ? tail.size() - 27 : 0; i + 27 <= tail.size(); --i) {
        const uint8_t* page = tail.data() + i;
        if (std::memcmp(page, "OggS", 4) == 0 && Le32(page + 14) == serial) {
            const uint64_t granule = Le64(page + 6);
            // All ones marks a page on which no packet ends; it has no position, so the search
            // goes on to an earlier page.
            if (granule != ~uint64_t{0}) {
                // Opus decoders discard the pre-skip samples: granule 96312 with pre-skip 312
                // gives 96000 / 48000 = 2 s. A pre-skip above the granule gives 0 instead of
                // wrapping.
                seconds = static_cast<double>(granule > preSkip ? granule - preSkip : 0) / rate;
                return true;
            }
        }
        if (i == 0) break;
    }
    return Fail(error, path, "Ogg file has no page with a length");
}

}  // namespace

bool ReadClipLength(const std::string& path, double& seconds, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return Fail(error, path, "cannot open the file");
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    if (end < 0) return Fail(error, path, "cannot read the file");
    const uint64_t fileSize = static_cast<uint64_t>(end);

    std::vector<uint8_t> magic = ReadAt(in, 0, 12);
    if (magic.size() >= 12 && std::memcmp(magic.data(), "RIFF", 4) == 0 &&
        std::memcmp(magic.data() + 8, "WAVE", 4) == 0)
        return WavLength(in, fileSize, path, seconds, error);
    if (magic.size() >= 4 && std::memcmp(magic.data(), "OggS", 4) == 0)
        return OggLength(in, fileSize, path, seconds, error);
    return Fail(error, path, "not a WAV or Ogg file");
}

}  // namespace zd
