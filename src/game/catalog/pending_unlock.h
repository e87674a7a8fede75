#pragma once
// The item the game is offering or announcing: the catalog item, its picture and its caption.
// Writers overwrite only what they set; RewardUser grants the held item.
#include <functional>
#include <string>

#include "engine/singleton.h"
#include "engine/texture.h"
#include "game/catalog/catalog.h"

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

    /// Whether a hidden-character unlock is under way: the shared play state, on the floor above,
    /// answers it once the game's types are registered (until then none is).
    static void SetHiddenCharacterUnlocking(std::function<bool()> query);

    static void Describe(TypeBuilder<PendingUnlock>& t);
};

}  // namespace zd
