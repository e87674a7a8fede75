/*
 * Shows the go-on button only when RoundKeeper holds a saved round, and passes a press on to the
 * keeper. The offer is read once, in Start, which relies on the keeper having loaded it in Awake.
 */
#include "game/screens/round_offer.h"

#include "game/screens/round_capture.h"
#include "game/screens/round_keeper.h"
#include "ui/ui_texture.h"

namespace zd {

void RoundOffer::Describe(TypeBuilder<RoundOffer>& t) {
    t.Field("button", &RoundOffer::button)
        .Field("picture", &RoundOffer::picture)
        .Method("OnGoOnClicked", &RoundOffer::OnGoOnClicked);
}

void RoundOffer::Start() {
    const RoundKeeper* keeper = RoundKeeper::Instance();
    const RoundSnapshot* round = keeper ? keeper->Offered() : nullptr;
    if (GameObject* b = button.get()) b->SetActive(round != nullptr);
    if (!round) return;
    // Her hand as she left it; while still washing, the girl's own hand.
    UITexture* p = picture.get();
    if (!p) return;
    // Both checks protect the picture the widget already has: an empty skin would otherwise blank
    // it.
    if (round->handReached && round->skin.kind != PictureState::Kind::None)
        p->mainTexture = TextureOf(round->skin);
}

void RoundOffer::OnGoOnClicked() {
    if (RoundKeeper* keeper = RoundKeeper::Instance()) keeper->GoOn();
}

}  // namespace zd
