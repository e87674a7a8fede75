#pragma once
// The single-instance photo service: names the picture ("Orelia Zire Daziv " and the local date and
// time) and saves the frame as it is now into the game's album through the platform gallery. The
// gallery encodes and writes off the main loop; "Screenshot finished saving" is logged on the main
// loop once the file is complete, and a failed save is a warning that leaves the game running.
#include <string>

#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/type_registry.h"

namespace zd {

class CaptureGalleryScreenshot : public Singleton<CaptureGalleryScreenshot> {
    ZD_COMPONENT("CaptureGalleryScreenshot")
  public:
    static constexpr const char* kAlbum = "Orelia Zire Daziv";
    static constexpr const char* kBaseNamePrefix = "Orelia Zire Daziv ";

    /// Saves the current screen into the album (see the class comment).
    void TakeScreenshot();
    void ScreenshotSaved();
    void ImageSaved();

    /// "Orelia Zire Daziv " + the local time as yyyy-MM-dd_HH-mm-ss.
    static std::string BaseName();

    static void Describe(TypeBuilder<CaptureGalleryScreenshot>& t) {
        t.Method("TakeScreenshot", &CaptureGalleryScreenshot::TakeScreenshot)
            .Method("ScreenshotSaved", &CaptureGalleryScreenshot::ScreenshotSaved)
            .Method("ImageSaved", &CaptureGalleryScreenshot::ImageSaved);
    }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    Routine SaveRoutine(std::string baseName, std::string album);
    int listenerToken_ = 0;
};

}  // namespace zd
