#pragma once
// Reads the round in progress off the screens into a RoundSnapshot, and puts a snapshot back onto a
// fresh whole-hand screen. Only what the child made is read: pictures by resource path, painted
// nails by their pixels, decorations by picture, place, size and turn.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "game/core/round_save.h"

namespace zd {

class HandDecorationPanel;

/// Painted pixels already copied, by texture and version, so a save of an unchanged nail copies
/// nothing (main-thread only).
class PixelCopies {
  public:
    std::shared_ptr<const std::vector<uint8_t>> Of(const Texture& t);
    /// The copy already made of the texture as it is now, or null.
    std::shared_ptr<const std::vector<uint8_t>> Cached(const Texture& t) const;
    /// Lets go of every copy `round` does not use, so the copies kept are those of the last save.
    void KeepOnlyThoseOf(RoundSnapshot& round);

  private:
    struct Entry {
        uint64_t version;
        std::shared_ptr<const std::vector<uint8_t>> pixels;
    };
    std::map<uint64_t, Entry> byTexture_;
};

/// The picture a widget shows, as kept in a save. Painted pixels not copied before are left for
/// CopyPendingPixels (copyFrom set).
PictureState PictureOf(const TexturePtr& t, const PixelCopies& copies);

/// Copies the pixels still to be copied into `round`, texture by texture, until more than
/// `budgetBytes` have been copied (at least one texture per call). Returns how many are left, so a
/// save can be spread over frames and never hold one up.
size_t CopyPendingPixels(RoundSnapshot& round, PixelCopies& copies, size_t budgetBytes);
/// The texture for a saved picture: the resource, or a new texture of the saved pixels.
TexturePtr TextureOf(const PictureState& p);

/// The whole hand as the screen shows it. With the studio open, the nail in it is read from the
/// studio (its live paint, pattern and decorations), as it would be placed back on that one nail.
void CaptureHand(const HandDecorationPanel& hand, const PixelCopies& copies, RoundSnapshot& out);

/// Puts the saved hand onto a started whole-hand screen (studio closed).
void RestoreHand(const RoundSnapshot& round, HandDecorationPanel& hand);

}  // namespace zd
