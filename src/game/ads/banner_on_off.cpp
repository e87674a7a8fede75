/*
 * Two methods take turns: each switches the object and schedules the other by its registered name.
 */
#include "game/ads/banner_on_off.h"

#include "engine/game_object.h"

namespace zd {

void BannerOnOff::BannerOf() {
    if (BannerBtn) BannerBtn->SetActive(false);
    Invoke("BannerOn", 5);
}

void BannerOnOff::BannerOn() {
    if (BannerBtn) BannerBtn->SetActive(true);
    Invoke("BannerOf", 5);
}

}  // namespace zd
