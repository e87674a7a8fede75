/*
 * Builds a gallery whose callback stores and flushes each photo number before handing it out,
 * counting from 0 when none is stored.
 */
#include "app/gallery_setup.h"

#include "engine/settings.h"
#include "game/core/game_identity.h"

namespace zd {
std::shared_ptr<Gallery> MakeGallery(const std::string& folder) {
    return std::make_shared<Gallery>(folder, [] {
        const int n = NextPhotoNumber(Settings::GetInt(kPhotoNumberKey, 0));
        Settings::SetInt(kPhotoNumberKey, n);
        Settings::Flush();
        return n;
    });
}

}  // namespace zd
