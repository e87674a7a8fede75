/*
 * Passes links from button presses to GrownUpGate, which decides whether they open. Start builds
 * the store link that RateUsFun hands over; OpenReferLink hands over the configured Link.
 */
#include "game/outreach/link_open.h"

#include "engine/application.h"
#include "engine/game_object.h"
#include "game/core/game_identity.h"
#include "game/core/sound_manager.h"
#include "game/outreach/grown_up_gate.h"

namespace zd {
namespace {

void Click() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
}

}  // namespace

void LinkOpen::Describe(TypeBuilder<LinkOpen>& t) {
    t.Field("Link", &LinkOpen::Link)
        .Field("RateUsPanal", &LinkOpen::RateUsPanal)
        .Method("OpenReferLink", &LinkOpen::OpenReferLink)
        .Method("RateUsFun", &LinkOpen::RateUsFun)
        .Method("RateUsPanalclose", &LinkOpen::RateUsPanalclose);
}

void LinkOpen::Start() {
    url_ = AndroidRatingURI;
    url_.replace(url_.find("{0}"), 3, kGameIdentifier);
}

void LinkOpen::OpenReferLink() {
    Click();
    GrownUpGate::Open(Link);
}

void LinkOpen::RateUsFun() {
    Click();
    GrownUpGate::Open(url_);
    // Hides the panel 0.2 seconds after the press, whether or not the check is passed. The method
    // is named by text, so renaming it means changing this string too.
    Invoke("RateUsPanalclose", 0.2f);
}

void LinkOpen::RateUsPanalclose() {
    if (RateUsPanal) RateUsPanal->SetActive(false);
}

}  // namespace zd
