/*
 * Sets the banner once at screen start, then requests the full-screen advert if isInterStatial is
 * set; without an advert service it only logs a warning.
 */
#include "game/ads/show_banner.h"

#include "game/ads/ad_manager.h"
#include "platform/log.h"

namespace zd {

void ShowBanner::Start() {
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        Log::Warning("ShowBanner: there is no advert service in the scene");
        return;
    }
    if (IsBannerHide)
        ads->HideBanner();
    else
        ads->Showbanner("Bottom");
    if (isInterStatial) ads->ShowInterstitiol();
}

}  // namespace zd
