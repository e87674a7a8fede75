/*
 * Builds small WAV and Ogg files in memory, writes them to a temporary folder and checks what
 * ReadClipLength makes of them. The Ogg streams are pages stacked behind a Vorbis or Opus
 * identification packet, while the WAV bytes come from MakeWav with a WavLayout giving the
 * variation. One table holds files with a known length in seconds, the other holds files that must
 * fail with an error naming the path.
 */
#include "platform/clip_info.h"

#include <gtest/gtest.h>

#include "platform/test_files.h"

namespace zd {
namespace {

using test::MakeWav;
using test::PutLe;
using test::PutTag;
using test::WavLayout;

// One Ogg page: header, a single segment holding `packet`.
void PutOggPage(std::vector<uint8_t>& b, uint64_t granule, uint32_t serial,
                const std::vector<uint8_t>& packet) {
    // The header fields up to the segment count take 27 bytes and the one size byte makes 28, so
    // the packet starts at offset 28. A single size byte can describe a packet of up to 254 bytes;
    // 255 would say that the packet goes on in another segment.
    PutTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    PutLe(b, granule, 8);
    PutLe(b, serial, 4);
    PutLe(b, 0, 4);  // sequence
    PutLe(b, 0, 4);  // checksum, not looked at
    b.push_back(1);
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

std::vector<uint8_t> VorbisId(uint32_t rate) {
    std::vector<uint8_t> p = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    PutLe(p, 0, 4);  // version
    p.push_back(2);  // channels
    // Lands at offset 12 of the packet: seven bytes of type and name, four of version, one of
    // channels.
    PutLe(p, rate, 4);
    p.resize(30, 0);
    return p;
}

std::vector<uint8_t> OpusHead(uint16_t preSkip) {
    std::vector<uint8_t> p = {'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, 2};
    // Samples to drop at the start, which the reader must take off the last granule: 48312 - 312 =
    // 48000, one second.
    PutLe(p, preSkip, 2);
    PutLe(p, 44100, 4);  // the input rate: granules still count 48 kHz
    p.resize(19, 0);
    return p;
}

std::vector<uint8_t> Ogg(const std::vector<uint8_t>& id, uint64_t lastGranule, bool otherStreamLast = false) {
    std::vector<uint8_t> b;
    // The length has to come from the last page of serial 7 with a real granule. The pages after
    // it are there to be passed over: taking 999999999 from serial 8 at 8000 Hz would give more
    // than 34 hours.
    PutOggPage(b, 0, 7, id);
    PutOggPage(b, 1000, 7, std::vector<uint8_t>(40, 0));
    PutOggPage(b, lastGranule, 7, std::vector<uint8_t>(40, 0));
    PutOggPage(b, ~uint64_t{0}, 7, std::vector<uint8_t>(10, 0));  // a page where no packet ends
    if (otherStreamLast) PutOggPage(b, 999999999, 8, std::vector<uint8_t>(10, 0));
    return b;
}

TEST(ClipLength, ReadsTheLengthFromTheHeaders) {
    WavLayout stereo8;
    stereo8.channels = 2;
    stereo8.bits = 8;
    stereo8.rate = 22050;
    stereo8.frames = 11025;
    WavLayout floats;
    floats.format = 3;
    floats.bits = 32;
    floats.rate = 48000;
    floats.frames = 12000;
    WavLayout listFirst;
    listFirst.listChunkFirst = true;
    listFirst.frames = 4000;
    WavLayout cutShort;  // the data chunk claims a second more than the file holds
    cutShort.frames = 800;
    // 16000 bytes are one second of 16-bit mono at 8000 frames a second. The expected length still
    // counts just the frames present, 800 / 8000 = 0.1.
    cutShort.declaredExtra = 16000;

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        double seconds;
    } cases[] = {
        {"pcm 16 mono", MakeWav(WavLayout{}), 0.1},
        {"pcm 8 stereo", MakeWav(stereo8), 0.5},
        {"float", MakeWav(floats), 0.25},
        {"chunk before format", MakeWav(listFirst), 0.5},
        {"data cut short", MakeWav(cutShort), 0.1},
        {"vorbis", Ogg(VorbisId(44100), 88200), 2.0},
        {"opus", Ogg(OpusHead(312), 48000 + 312), 1.0},
        {"other stream's page last", Ogg(VorbisId(8000), 4000, true), 0.5},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The name has no extension, so the format must be told from the bytes.
        const std::string path = dir / "clip";
        test::WriteBytes(path, c.bytes);
        double seconds = -1;
        std::string error;
        ASSERT_TRUE(ReadClipLength(path, seconds, &error)) << error;
        EXPECT_NEAR(seconds, c.seconds, 1e-9);
    }
}

TEST(ClipLength, BrokenOrForeignFilesFailWithAReason) {
    std::vector<uint8_t> noData = MakeWav(WavLayout{});
    // 12 bytes of RIFF header and 8 + 16 of format chunk make 36.
    noData.resize(36);  // ends after the format chunk
    std::vector<uint8_t> zeroChannels = MakeWav(WavLayout{});
    // Low byte of the channel count, after 12 + 8 bytes of headers and the 2-byte format code.
    // Mono is stored as 1, so clearing this byte gives zero channels.
    zeroChannels[22] = 0;
    std::vector<uint8_t> noFormat;
    PutTag(noFormat, "RIFF");
    PutLe(noFormat, 12, 4);
    PutTag(noFormat, "WAVE");
    PutTag(noFormat, "data");
    PutLe(noFormat, 0, 4);
    std::vector<uint8_t> speex = Ogg(VorbisId(8000), 100);
    // Offset 28 is the first byte of the packet, the type byte in front of the codec's name.
    speex[28] = 'x';  // the identification packet no longer says vorbis

    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool create;
    } cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 's', 'o', 'u', 'n', 'd', '!'}, true},
        {"no data chunk", noData, true},
        {"no format chunk", noFormat, true},
        {"zero channels", zeroChannels, true},
        {"unknown ogg codec", speex, true},
        {"ogg cut in the header", {'O', 'g', 'g', 'S', 0, 0, 0}, true},
    };
    test::TempDir dir;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir / c.name;
        if (c.create) test::WriteBytes(path, c.bytes);
        double seconds = 0;
        std::string error;
        EXPECT_FALSE(ReadClipLength(path, seconds, &error));
        EXPECT_NE(error.find(path), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace zd
