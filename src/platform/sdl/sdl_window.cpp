#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include "platform/log.h"
#include "platform/sdl/sdl_input.h"

namespace zd {
namespace {

constexpr const char* kTitle = "Orelia Zire Daziv";

class SdlWindow : public Window {
  public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}

    ~SdlWindow() override {
        if (texture_) SDL_DestroyTexture(texture_);
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void Poll(InputFrame& frame) override {
        const SdlViewGeometry view = Geometry();
        input_.BeginFrame(frame);
        SDL_Event e;
        while (SDL_PollEvent(&e)) input_.Feed(e, view, frame);
        input_.EndFrame(frame);
    }

    int PixelWidth() const override { return Geometry().pixelWidth; }
    int PixelHeight() const override { return Geometry().pixelHeight; }

    void Present(const uint8_t* argb, int width, int height, int stride) override {
        if (!argb || width <= 0 || height <= 0 || stride < width * 4) {
            Log::Error("window: cannot show a frame of " + std::to_string(width) + " x " +
                       std::to_string(height) + " with " + std::to_string(stride) + " bytes per row");
            return;
        }
        if (!texture_ || width != textureWidth_ || height != textureHeight_) {
            if (texture_) SDL_DestroyTexture(texture_);
            // RGBA32 is "R, G, B, A bytes in memory order" whatever the machine's endianness.
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         width, height);
            if (!texture_) {
                Log::Error(std::string("window: cannot create the frame texture: ") + SDL_GetError());
                return;
            }
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            textureWidth_ = width;
            textureHeight_ = height;
        }
        if (SDL_UpdateTexture(texture_, nullptr, argb, stride) != 0) {
            Log::Error(std::string("window: cannot upload the frame: ") + SDL_GetError());
            return;
        }
        SDL_RenderClear(renderer_);
        // A frame drawn at the size before a resize is stretched over the new drawable for that frame.
        SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
        SDL_RenderPresent(renderer_);
    }

  private:
    SdlViewGeometry Geometry() const {
        SdlViewGeometry g;
        SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
        if (SDL_GetRendererOutputSize(renderer_, &g.pixelWidth, &g.pixelHeight) != 0) {
            g.pixelWidth = g.windowWidth;
            g.pixelHeight = g.windowHeight;
        }
        return g;
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0, textureHeight_ = 0;
    SdlInputMapper input_;
};

std::unique_ptr<Window> Fail(std::string* error, const std::string& reason) {
    if (error) *error = reason;
    return nullptr;
}

}  // namespace

std::unique_ptr<Window> CreateSdlWindow(int width, int height, std::string* error) {
    if (width <= 0 || height <= 0) return Fail(error, "window size must be positive");
    // One stream per physical input: touches stay touches and the mouse stays a mouse; the input
    // mapper turns the left button into a finger itself.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The back button must reach the game as a key (its escape) instead of closing the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return Fail(error, std::string("no display: ") + SDL_GetError());

    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string reason = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(error, reason);
    }
    SDL_Renderer* renderer =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        // No GPU (a remote display, say): the software renderer still shows every frame.
        Log::Warning(std::string("window: no accelerated renderer (") + SDL_GetError() +
                     "); drawing in software");
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_PRESENTVSYNC);
    }
    if (!renderer) {
        std::string reason = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(error, reason);
    }
    return std::make_unique<SdlWindow>(window, renderer);
}

}  // namespace zd
