#pragma once
// The application around the game: quitting, going to the background, the screen size, opening
// links, and capturing the last rendered frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/gallery.h"
#include "platform/image.h"
#include "platform/link_opener.h"

namespace zd {

struct ApplicationState {
    bool quitRequested = false;
    bool isQuitting = false;
    bool focused = true;
    int screenWidth = 1280;
    int screenHeight = 720;
    /// Opens links with the device: the platform's opener (until the app sets one, links are only
    /// logged).
    std::unique_ptr<LinkOpener> links;
    /// Reads the last rendered frame (set by the app's renderer).
    std::function<Image()> captureFrame;
    /// Where photos are saved (set by the app; none means photos cannot be saved).
    std::shared_ptr<Gallery> gallery;
    /// Called when the game goes to the background or quits (settings commit hangs here).
    std::vector<std::function<void()>> onPause;
};

class Application {
  public:
    /// Asks the loop to end after this frame.
    static void Quit();
    static bool quitRequested();
    static bool isQuitting();
    /// Opens the link with the platform's opener, never through a shell (with no opener set: logs
    /// "Would open URL" and opens nothing).
    static void OpenURL(const std::string& url);
    /// Percent-encodes everything but unreserved characters (RFC 3986).
    static std::string EscapeURL(const std::string& text);
    /// Runs the going-to-background work (settings commit).
    static void NotifyPause();
};

class Screen {
  public:
    static int width();
    static int height();
    /// The last rendered frame as a picture (empty when nothing has been rendered).
    static Image Capture();
};

}  // namespace zd
