#pragma once
// Receives the reward of a rewarded advert asked for by the unlock-offer popup: grants the item on
// offer through the pending unlock holder and, when the surprise box made the offer, tells the box.
// It sits on the holder's own object, which lives for the whole run, so the reward still finds it
// after the popup has closed.
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class UnlockOfferReward : public Component {
    ZD_COMPONENT("UnlockOfferReward")
  public:
    void Checked_Fun();
    /// Lays the character grid out again, so the grid that slid away for the star burst comes back
    /// with the new girl in it.
    void LayOutGridAgain();

    /// The receiver on the pending unlock holder's object (added there when missing); null while the
    /// game is quitting.
    static UnlockOfferReward* ForPendingUnlock();

    static void Describe(TypeBuilder<UnlockOfferReward>& t) {
        t.Method("Checked_Fun", &UnlockOfferReward::Checked_Fun)
            .Method("LayOutGridAgain", &UnlockOfferReward::LayOutGridAgain);
    }
};

}  // namespace zd
