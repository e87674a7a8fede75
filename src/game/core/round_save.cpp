/*
 * Packs a RoundSnapshot into one block of bytes and reads it back. The block is a 20-byte head
 * (magic, payload length, CRC-32 of the payload) followed by the payload: a 4-byte text length, a
 * JSON header and the raw pixels of the pictures. EncodeRound sends the pictures through Writer,
 * which gathers pixels in one shared blob and leaves their offset and size in the JSON.
 * DecodeRound checks the head first and then has Reader resolve those offsets. Key names, number
 * widths and byte order must stay the same on both sides.
 */
#include "game/core/round_save.h"

#include <array>
#include <cstring>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace zd {
namespace {

using nlohmann::json;

// Listed character by character so that there is no closing zero: sizeof gives 8, and DecodeRound
// reads the length at byte 8 and the checksum at byte 16 on the strength of that.
constexpr char kMagic[8] = {'Z', 'D', 'R', 'O', 'U', 'N', 'D', '1'};
constexpr size_t kHeadSize = sizeof(kMagic) + 8 + 4;
// A picture bigger than this is not something the game made; refusing it keeps a damaged length
// from asking for gigabytes.
constexpr int kMaxSide = 4096;
// 4194304 bytes, the longest JSON text DecodeRound accepts.
constexpr size_t kMaxHeader = 4u << 20;

int BytesPerPixel(TextureFormat f) {
    return f == TextureFormat::RGB24 ? 3 : 4;
}

// Lowest byte first, whatever the machine's own order: 258 in 4 bytes becomes 2, 1, 0, 0. Bits
// above the given width are dropped.
void PutLe(std::vector<uint8_t>& out, uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

uint64_t GetLe(const uint8_t* p, int bytes) {
    uint64_t v = 0;
    // The cast comes before the shift because a plain uint8_t would be widened only to int, which
    // is too narrow for the upper bytes of an 8-byte length.
    for (int i = 0; i < bytes; ++i) v |= static_cast<uint64_t>(p[i]) << (8 * i);
    return v;
}

// These words are stored in the saved round and compared as text in Reader::Picture, so a change
// here must be made there too.
const char* KindName(PictureState::Kind k) {
    switch (k) {
        case PictureState::Kind::Resource:
            return "resource";
        case PictureState::Kind::Pixels:
            return "pixels";
        case PictureState::Kind::None:
            break;
    }
    return "none";
}

json Vec(Vector3 v) {
    return json::array({v.x, v.y, v.z});
}

// One Writer serves a whole round: offsets count from the start of its blobs, so the pictures must
// share it.
class Writer {
  public:
    std::vector<uint8_t> blobs;

    json Picture(const PictureState& p) {
        json j = {{"kind", KindName(p.kind)}};
        if (p.kind == PictureState::Kind::None) return j;
        j["name"] = p.name;
        if (p.kind == PictureState::Kind::Resource) {
            j["path"] = p.path;
            return j;
        }
        const size_t size = p.pixels ? p.pixels->size() : 0;
        j["width"] = p.width;
        j["height"] = p.height;
        j["rgb"] = p.format == TextureFormat::RGB24;
        j["filter"] = static_cast<int>(p.filter);
        j["clamp"] = p.wrap == TextureWrapMode::Clamp;
        // Taken before the pixels are appended, so it is where they will begin. A first RGB24
        // picture of 2 by 2 gets offset 0 and size 12, and the next one with pixels gets offset
        // 12.
        j["offset"] = blobs.size();
        j["size"] = size;
        if (size) blobs.insert(blobs.end(), p.pixels->begin(), p.pixels->end());
        return j;
    }
};

// Reading throws on any wrong shape or range; DecodeRound turns that into one refusal.
struct BadRound : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class Reader {
  public:
    // Keeps only the pointer, so the bytes must outlive the Reader. It must point just past the
    // JSON text, where the offsets count from.
    Reader(const uint8_t* blobs, size_t size) : blobs_(blobs), size_(size) {}

    PictureState Picture(const json& j) const {
        PictureState p;
        const std::string kind = j.at("kind").get<std::string>();
        if (kind == "none") return p;
        p.name = j.at("name").get<std::string>();
        if (kind == "resource") {
            p.kind = PictureState::Kind::Resource;
            p.path = j.at("path").get<std::string>();
            // The test is on the plain text, so ".." is refused anywhere, even inside a name such
            // as "a..b". The empty check comes first because the last test reads the first
            // character.
            if (p.path.empty() || p.path.find("..") != std::string::npos || p.path[0] == '/')
                throw BadRound("a picture path is not a resource path");
            return p;
        }
        if (kind != "pixels") throw BadRound("a picture of unknown kind");
        p.kind = PictureState::Kind::Pixels;
        p.width = j.at("width").get<int>();
        p.height = j.at("height").get<int>();
        p.format = j.at("rgb").get<bool>() ? TextureFormat::RGB24 : TextureFormat::RGBA32;
        const int filter = j.at("filter").get<int>();
        if (filter < 0 || filter > static_cast<int>(FilterMode::Trilinear))
            throw BadRound("a picture's filter is unknown");
        p.filter = static_cast<FilterMode>(filter);
        p.wrap = j.at("clamp").get<bool>() ? TextureWrapMode::Clamp : TextureWrapMode::Repeat;
        // Checked before the sizes are multiplied: negative sides would turn into huge unsigned
        // numbers, and with this limit the largest picture is 4096 * 4096 * 4 = 67108864 bytes.
        if (p.width <= 0 || p.height <= 0 || p.width > kMaxSide || p.height > kMaxSide)
            throw BadRound("a picture's size is out of range");
        const auto offset = j.at("offset").get<uint64_t>();
        const auto size = j.at("size").get<uint64_t>();
        if (size != static_cast<uint64_t>(p.width) * static_cast<uint64_t>(p.height) *
                        static_cast<uint64_t>(BytesPerPixel(p.format)))
            throw BadRound("a picture's pixels do not match its size");
        // Written as a subtraction because offset + size could wrap around and look small. With
        // 100 blob bytes and offset 90, a size of 12 is refused since only 10 remain; the first
        // test keeps the subtraction from going below zero.
        if (offset > size_ || size > size_ - offset) throw BadRound("a picture points past the end");
        // The pixels are copied, so the picture stays valid after the input buffer is gone.
        p.pixels = std::make_shared<const std::vector<uint8_t>>(blobs_ + offset, blobs_ + offset + size);
        return p;
    }

  private:
    const uint8_t* blobs_;
    size_t size_;
};

Vector3 ReadVec(const json& j) {
    // The length has to be known before indexing, as operator[] on a const json array does not
    // check its range. An entry that is not a number makes get throw, which DecodeRound catches.
    if (!j.is_array() || j.size() != 3) throw BadRound("a vector is not three numbers");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

bool PictureState::operator==(const PictureState& o) const {
    if (kind != o.kind || path != o.path || name != o.name || width != o.width || height != o.height ||
        format != o.format || filter != o.filter || wrap != o.wrap)
        return false;
    // Pixels are compared by content, not by pointer, so a decoded picture can equal the one that
    // was saved. Two null pointers are equal; null and an empty vector are not.
    if (!pixels || !o.pixels) return !pixels == !o.pixels;
    return *pixels == *o.pixels;
}

bool DecorationState::operator==(const DecorationState& o) const {
    return name == o.name && tag == o.tag && picture == o.picture && position == o.position &&
           rotation == o.rotation && scale == o.scale && depth == o.depth && width == o.width &&
           height == o.height && active == o.active;
}

// The common reflected CRC-32, taken a byte at a time from a table that is built on the first
// call. The register starts with all bits set and is inverted at the end, so empty input gives 0
// and the text "123456789" gives 0xCBF43926. Changing any of this makes rounds already saved read
// as damaged.
uint32_t Crc32(const uint8_t* data, size_t size) {
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Works from the inside out: the JSON tree is built first, which fills w.blobs on the way, then
// the payload, and last the head, whose length and checksum need the finished payload. Every
// w.Picture call must therefore come before the payload is put together.
std::vector<uint8_t> EncodeRound(const RoundSnapshot& r) {
    Writer w;
    json nails = json::array();
    for (const NailState& n : r.nails) {
        json decorations = json::array();
        for (const DecorationState& d : n.decorations)
            decorations.push_back({{"name", d.name},
                                   {"tag", d.tag},
                                   {"picture", w.Picture(d.picture)},
                                   {"position", Vec(d.position)},
                                   {"rotation", Vec(d.rotation)},
                                   {"scale", Vec(d.scale)},
                                   {"depth", d.depth},
                                   {"width", d.width},
                                   {"height", d.height},
                                   {"active", d.active}});
        nails.push_back({{"shape", w.Picture(n.shape)},
                         {"shapeShown", n.shapeShown},
                         {"design", w.Picture(n.design)},
                         {"polish", w.Picture(n.polish)},
                         {"pattern", w.Picture(n.pattern)},
                         {"art", w.Picture(n.art)},
                         {"artPosition", Vec(n.artPosition)},
                         {"artSize", json::array({n.artWidth, n.artHeight})},
                         {"decorations", std::move(decorations)}});
    }
    json rings = json::array();
    for (const PictureState& p : r.rings) rings.push_back(w.Picture(p));
    json head = {{"screen", r.screen},
                 {"characterIndex", r.characterIndex},
                 {"washingStep", r.washingStep},
                 {"nailShapeNumber", r.nailShapeNumber},
                 {"handimagename", r.handimagename},
                 {"clickedDepth", r.clickedDepth},
                 {"handReached", r.handReached},
                 {"background", w.Picture(r.background)},
                 {"skin", w.Picture(r.skin)},
                 {"rings", std::move(rings)},
                 {"nails", std::move(nails)},
                 {"nailGuide", r.nailGuide},
                 {"ringGuide", r.ringGuide},
                 {"tabCue", r.tabCue}};
    // Strings in the snapshot must be valid UTF-8, since dump throws on anything else and nothing
    // here catches it.
    const std::string text = head.dump();

    std::vector<uint8_t> payload;
    // With 1000 bytes of text and 12 of pixels the payload is 4 + 1000 + 12 = 1016 bytes, and the
    // whole block 1036.
    payload.reserve(4 + text.size() + w.blobs.size());
    PutLe(payload, text.size(), 4);
    payload.insert(payload.end(), text.begin(), text.end());
    payload.insert(payload.end(), w.blobs.begin(), w.blobs.end());

    std::vector<uint8_t> out(kMagic, kMagic + sizeof(kMagic));
    out.reserve(kHeadSize + payload.size());
    PutLe(out, payload.size(), 8);
    PutLe(out, Crc32(payload.data(), payload.size()), 4);
    out.insert(out.end(), payload.begin(), payload.end());
    return out;
}

// Fills a local snapshot and moves it to out only when everything has been read, so a refused
// round leaves out untouched. A reason is written only on failure, and why may be null; out may
// not.
bool DecodeRound(const uint8_t* data, size_t size, RoundSnapshot* out, std::string* why) {
    auto fail = [why](const std::string& reason) {
        if (why) *why = reason;
        return false;
    };
    // 24 bytes is the least that holds the head and the text length. This must come first: it
    // keeps the fixed reads below inside the data and the subtractions of kHeadSize and 4 from
    // wrapping.
    if (size < kHeadSize + 4 || std::memcmp(data, kMagic, sizeof(kMagic)) != 0)
        return fail("not a saved round");
    const uint64_t payloadSize = GetLe(data + 8, 8);
    if (payloadSize != size - kHeadSize) return fail("cut short or too long");
    const uint8_t* payload = data + kHeadSize;
    if (Crc32(payload, payloadSize) != static_cast<uint32_t>(GetLe(data + 16, 4))) return fail("damaged");
    const uint64_t textSize = GetLe(payload, 4);
    if (textSize > kMaxHeader || textSize > payloadSize - 4) return fail("its header points past the end");
    const char* text = reinterpret_cast<const char*>(payload + 4);
    // The last argument turns exceptions off, so bad text gives a discarded value, which is tested
    // next. This line stands outside the try block.
    json head = json::parse(text, text + textSize, nullptr, false);
    if (head.is_discarded() || !head.is_object()) return fail("its header is not readable");
    Reader rd(payload + 4 + textSize, payloadSize - 4 - textSize);
    RoundSnapshot r;
    try {
        r.screen = head.at("screen").get<std::string>();
        if (r.screen != "HandWashPanel" && r.screen != "HandDecorationPanel")
            return fail("it names a screen a round is not played on");
        r.characterIndex = head.at("characterIndex").get<std::string>();
        r.washingStep = head.at("washingStep").get<int>();
        r.nailShapeNumber = head.at("nailShapeNumber").get<int>();
        r.handimagename = head.at("handimagename").get<std::string>();
        r.clickedDepth = head.at("clickedDepth").get<int>();
        r.handReached = head.at("handReached").get<bool>();
        r.background = rd.Picture(head.at("background"));
        r.skin = rd.Picture(head.at("skin"));
        const json& rings = head.at("rings");
        const json& nails = head.at("nails");
        // The expected counts are those of a fresh RoundSnapshot, so the loops below can index
        // both sides by the same k.
        if (rings.size() != r.rings.size() || nails.size() != r.nails.size())
            return fail("it has the wrong number of rings or nails");
        for (size_t k = 0; k < r.rings.size(); ++k) r.rings[k] = rd.Picture(rings[k]);
        for (size_t k = 0; k < r.nails.size(); ++k) {
            const json& j = nails[k];
            NailState& n = r.nails[k];
            n.shape = rd.Picture(j.at("shape"));
            n.shapeShown = j.at("shapeShown").get<bool>();
            n.design = rd.Picture(j.at("design"));
            n.polish = rd.Picture(j.at("polish"));
            n.pattern = rd.Picture(j.at("pattern"));
            n.art = rd.Picture(j.at("art"));
            n.artPosition = ReadVec(j.at("artPosition"));
            const json& artSize = j.at("artSize");
            if (!artSize.is_array() || artSize.size() != 2)
                return fail("a nail's art size is not two numbers");
            n.artWidth = artSize[0].get<float>();
            n.artHeight = artSize[1].get<float>();
            for (const json& d : j.at("decorations")) {
                DecorationState s;
                s.name = d.at("name").get<std::string>();
                s.tag = d.at("tag").get<std::string>();
                s.picture = rd.Picture(d.at("picture"));
                s.position = ReadVec(d.at("position"));
                s.rotation = ReadVec(d.at("rotation"));
                s.scale = ReadVec(d.at("scale"));
                s.depth = d.at("depth").get<int>();
                s.width = d.at("width").get<float>();
                s.height = d.at("height").get<float>();
                s.active = d.at("active").get<bool>();
                n.decorations.push_back(std::move(s));
            }
        }
        r.nailGuide = head.at("nailGuide").get<bool>();
        r.ringGuide = head.at("ringGuide").get<bool>();
        r.tabCue = head.at("tabCue").get<bool>();
    } catch (const BadRound& e) {
        // Carries the exact reason from Reader or ReadVec; a missing key or wrong type found by
        // the JSON library gets the general text below.
        return fail(e.what());
    } catch (const json::exception&) {
        return fail("its header is missing a value or has one of the wrong type");
    }
    *out = std::move(r);
    return true;
}

}  // namespace zd
