#pragma once
// Reads the round in progress off the screens into a RoundSnapshot, and puts a snapshot back onto a
// fresh whole-hand screen. Only what the child made is read: pictures by resource path, painted
// nails by their pixels, decorations by picture, place, size and turn.
#include "game/core/round_save.h"

namespace zd {

class HandDecorationPanel;

/// The picture a widget shows, as kept in a save. Painted pixels are shared with the texture, not
/// copied: painting on after the save makes the texture a copy of its own.
PictureState PictureOf(const TexturePtr& t);

/// The texture for a saved picture: the resource, or a new texture of the saved pixels.
TexturePtr TextureOf(const PictureState& p);

/// The whole hand as the screen shows it. With the studio open, the nail in it is read from the
/// studio (its live paint, pattern and decorations), as it would be placed back on that one nail.
void CaptureHand(const HandDecorationPanel& hand, RoundSnapshot& out);

/// Puts the saved hand onto a started whole-hand screen (studio closed).
void RestoreHand(const RoundSnapshot& round, HandDecorationPanel& hand);

}  // namespace zd
