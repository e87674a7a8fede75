#include "app/gallery_setup.h"

#include "engine/settings.h"

namespace zd {
namespace {

constexpr const char* kNumberKey = "GalleryPictureNumber";

}  // namespace

std::shared_ptr<Gallery> MakeGallery(const std::string& folder) {
    return std::make_shared<Gallery>(folder, [] {
        const int n = NextPhotoNumber(Settings::GetInt(kNumberKey, 0));
        Settings::SetInt(kNumberKey, n);
        Settings::Flush();
        return n;
    });
}

}  // namespace zd
