#pragma once

namespace zd {

/// Registers the advert, reward, daily-bonus and surprise-box components, the congratulations
/// popup, and the rating, privacy and link components.
void RegisterAdsAndOutreachTypes();

}  // namespace zd
