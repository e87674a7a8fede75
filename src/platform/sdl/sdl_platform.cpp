#include "platform/sdl/sdl_platform.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace zd {
namespace {

class SdlLinkOpener : public LinkOpener {
  public:
    void Open(const std::string& link) override {
        Log::Info("Opening link: " + link);
        // SDL starts the desktop's opener with the link as one argument; no shell sees it.
        if (SDL_OpenURL(link.c_str()) != 0) Log::Error(std::string("Cannot open link: ") + SDL_GetError());
    }
};

}  // namespace

std::unique_ptr<LinkOpener> CreateSdlLinkOpener() {
    return std::make_unique<SdlLinkOpener>();
}

bool CreateSdlPlatform(Platform& out, std::string* error) {
    std::string err;
    auto window = CreateSdlWindow(1280, 720, &err);
    if (!window) {
        if (error) *error = err;
        return false;
    }
    out.window = std::move(window);
    out.audio = CreateSdlAudio(&err);
    if (!out.audio) {
        Log::Warning("No sound device (" + err + "); playing silently");
        out.audio = AudioDevice::Silent();
    }
    out.clock = Clock::System();
    out.links = CreateSdlLinkOpener();
    out.showsFrames = true;
    out.repeatable = false;
    return true;
}

std::string ProgramFolder() {
    // Needs no SDL_Init: it reads where the running executable lives.
    char* base = SDL_GetBasePath();
    if (!base) return "";
    std::string folder = base;
    SDL_free(base);
    return folder;
}

}  // namespace zd
