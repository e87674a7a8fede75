#pragma once
// The single-instance photo service: names the picture ("Orelia Zire Daziv " and the local date and
// time) and saves the frame as it is now into the game's album through the platform gallery. The
// gallery encodes and writes off the main loop; "Screenshot finished saving" is logged on the main
// loop once the file is complete, and a failed save is a warning that leaves the game running.
#include <functional>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/singleton.h"
#include "engine/type_registry.h"
#include "game/core/game_identity.h"
#include "platform/image.h"

namespace zd {

class CaptureGalleryScreenshot : public Singleton<CaptureGalleryScreenshot> {
    ZD_COMPONENT("CaptureGalleryScreenshot")
  public:
    static constexpr const char* kAlbum = kAlbumFolder;
    static constexpr const char* kBaseNamePrefix = "Orelia Zire Daziv ";

    /// Saves the current screen into the album (see the class comment).
    void TakeScreenshot();
    void ScreenshotSaved();
    void ImageSaved();

    /// Told on the main loop how each save ended: true with the picture saved, or false (the warning
    /// is logged as before). Returns a token for RemoveOutcomeListener.
    using Outcome = std::function<void(bool saved, const Image& picture)>;
    static int AddOutcomeListener(Outcome listener);
    static void RemoveOutcomeListener(int token);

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
    static void Tell(bool saved, const Image& picture);
    int listenerToken_ = 0;
};

}  // namespace zd
