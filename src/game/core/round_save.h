#pragma once
// The round in progress as plain data, and its file form. A round is what the child has made so far:
// the girl, how far the washing got, the hand (skin, background, rings) and each nail's shape, art
// overlay, paint, pattern and decorations with their places, sizes and turns. Capturing it from the
// screens and putting it back lives in game/screens/round_capture.*; writing and choosing files in
// game/core/round_store.*.
//
// File form: "ZDROUND1", the payload's length (8 bytes, little-endian), its CRC-32 (4 bytes), then
// the payload: the length of a JSON header (4 bytes), the header, and the pixel blobs it points into.
// A file that is short, long, damaged or out of its ranges anywhere is refused as a whole.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/texture.h"

namespace zd {

/// A picture shown on a widget: none, a resource by path, or pixels made during play (paint).
struct PictureState {
    enum class Kind { None, Resource, Pixels };
    Kind kind = Kind::None;
    std::string path;  // a resource path (Resource)
    std::string name;  // the texture's name, which some handlers read back
    int width = 0, height = 0;
    TextureFormat format = TextureFormat::RGBA32;
    FilterMode filter = FilterMode::Bilinear;
    TextureWrapMode wrap = TextureWrapMode::Repeat;
    // width x height x bytes per pixel, row 0 at the bottom
    std::shared_ptr<const std::vector<uint8_t>> pixels;

    bool operator==(const PictureState& o) const;
};

/// One gem, diamond or other decoration on a nail.
struct DecorationState {
    std::string name, tag;
    PictureState picture;
    Vector3 position, rotation, scale{1, 1, 1};
    int depth = 0;
    float width = 0, height = 0;
    bool active = true;

    bool operator==(const DecorationState& o) const;
};

struct NailState {
    PictureState shape;  // the nail's shape picture (also its clip)
    bool shapeShown = true;
    PictureState design;  // the whole-hand design overlay
    PictureState polish;  // the painted picture
    PictureState pattern;
    PictureState art;  // the art layer (tips, butterflies, fruits), where and how big it lies on the nail
    Vector3 artPosition;
    float artWidth = 0, artHeight = 0;
    std::vector<DecorationState> decorations;

    bool operator==(const NailState& o) const = default;
};

struct RoundSnapshot {
    static constexpr int kNails = 5;
    static constexpr int kRings = 4;

    std::string screen;  // the GameState name the round was on: "HandWashPanel" or "HandDecorationPanel"
    std::string characterIndex;
    int washingStep = 0;
    int nailShapeNumber = 0;
    std::string handimagename;
    int clickedDepth = 0;
    bool handReached = false;  // false while washing: the hand's fields below are unset
    PictureState background, skin;
    std::array<PictureState, kRings> rings;
    std::array<NailState, kNails> nails;
    bool nailGuide = true, ringGuide = false, tabCue = true;

    bool operator==(const RoundSnapshot& o) const = default;
};

/// The file form of a round.
std::vector<uint8_t> EncodeRound(const RoundSnapshot& round);

/// Reads a round back. False with *why (one short reason) when anything in it is wrong; *out is then
/// left as it was.
bool DecodeRound(const uint8_t* data, size_t size, RoundSnapshot* out, std::string* why);

/// The CRC-32 (IEEE, as zip and PNG use) of the bytes.
uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace zd
