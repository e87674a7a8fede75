#pragma once
// The item the game is offering or announcing: the catalog item, its picture and its caption.
// Writers overwrite only what they set; RewardUser grants the held item.
#include <string>

#include "engine/texture.h"
#include "game/catalog/catalog.h"
#include "game/core/singleton.h"

namespace zd {

class PendingUnlock : public Singleton<PendingUnlock> {
    ZD_COMPONENT("PendingUnlock")
  public:
    ItemPtr itemToUnlock;
    TexturePtr itemToUnlockTexture;
    std::string itemToUnlockText;

    /// Unlocks the held item, asks every object to lay itself out again ("InitializeItems"), flushes
    /// the settings, and, while a hidden-character unlock is under way, "NavigateToSelection".
    void RewardUser();

    static void Describe(TypeBuilder<PendingUnlock>& t);
};

}  // namespace zd
