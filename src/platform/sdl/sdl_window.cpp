#include "platform/sdl/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/log.h"
#include "platform/sdl/sdl_input.h"

namespace zd {
namespace {

constexpr const char* kTitle = "Orelia Zire Daziv";

// Frames go to the window's own surface, and only the rectangles that changed are sent to the
// display (SDL_UpdateWindowSurfaceRects). On X11 that puts just those pixels through shared
// memory, with no GL driver and no full-frame blit. A texture updated by rectangle would upload
// less too, but presenting it still draws and swaps the whole frame every time. Where the
// platform has no native surface (Android) SDL keeps one in a texture of its own renderer, so the
// same code runs there, sending the whole surface when anything changed.
class SdlWindow : public Window {
  public:
    explicit SdlWindow(SDL_Window* window) : window_(window) {}

    ~SdlWindow() override {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }

    void Poll(InputFrame& frame) override {
        const SdlViewGeometry view = Geometry();
        input_.BeginFrame(frame);
        for (const SDL_Event& e : waited_) Feed(e, view, frame);
        waited_.clear();
        SDL_Event e;
        while (SDL_PollEvent(&e)) Feed(e, view, frame);
        input_.EndFrame(frame);
    }

    int PixelWidth() const override { return Geometry().pixelWidth; }
    int PixelHeight() const override { return Geometry().pixelHeight; }

    void Present(const uint8_t* argb, int width, int height, int stride) override {
        const PixelRect all{0, 0, width, height};
        sendWhole_ = true;
        PresentChanged(argb, width, height, stride, &all, 1);
    }

    void PresentChanged(const uint8_t* argb, int width, int height, int stride, const PixelRect* changed,
                        size_t count) override {
        if (!argb || width <= 0 || height <= 0 || stride < width * 4) {
            Log::Error("window: cannot show a frame of " + std::to_string(width) + " x " +
                       std::to_string(height) + " with " + std::to_string(stride) + " bytes per row");
            return;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) {
            if (!surfaceFailed_)
                Log::Error(std::string("window: cannot draw into the window: ") + SDL_GetError());
            surfaceFailed_ = true;
            return;
        }
        surfaceFailed_ = false;
        if (surface != surface_ || surface->w != surfaceWidth_ || surface->h != surfaceHeight_) {
            surface_ = surface;
            surfaceWidth_ = surface->w;
            surfaceHeight_ = surface->h;
            sendWhole_ = true;
        }
        if (!sendWhole_ && count == 0) return;  // nothing new: the display keeps what it shows

        rects_.clear();
        const bool fits = width == surface->w && height == surface->h;
        if (sendWhole_) {
            // A frame drawn before a resize shows in the corner, the rest black, until the next.
            if (!fits) SDL_FillRect(surface, nullptr, 0);
            rects_.push_back({0, 0, surface->w, surface->h});
        } else {
            for (size_t i = 0; i < count; ++i)
                rects_.push_back({changed[i].x, changed[i].y, changed[i].width, changed[i].height});
        }
        for (const SDL_Rect& r : rects_) Copy(argb, width, height, stride, surface, r);
        const int status = sendWhole_ ? SDL_UpdateWindowSurface(window_)
                                      : SDL_UpdateWindowSurfaceRects(window_, rects_.data(),
                                                                     static_cast<int>(rects_.size()));
        if (status != 0) Log::Error(std::string("window: cannot show the frame: ") + SDL_GetError());
        // Keep sending whole frames until one of the window's size arrives.
        sendWhole_ = !fits;
    }

    bool WaitForEvent(double seconds) override {
        if (!waited_.empty()) return true;
        // The event that ends the wait is taken off the queue; the next Poll feeds it first.
        SDL_Event e;
        const int ms = seconds > 0 ? static_cast<int>(std::ceil(std::min(seconds, 3600.0) * 1000)) : 0;
        if ((ms > 0 ? SDL_WaitEventTimeout(&e, ms) : SDL_PollEvent(&e)) != 1) return false;
        waited_.push_back(e);
        return true;
    }

  private:
    void Feed(const SDL_Event& e, const SdlViewGeometry& view, InputFrame& frame) {
        // The desktop lost the picture, or the window surface is about to be made again.
        if (e.type == SDL_WINDOWEVENT &&
            (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
             e.window.event == SDL_WINDOWEVENT_RESIZED || e.window.event == SDL_WINDOWEVENT_RESTORED))
            sendWhole_ = true;
        input_.Feed(e, view, frame);
    }

    SdlViewGeometry Geometry() const {
        SdlViewGeometry g;
        SDL_GetWindowSize(window_, &g.windowWidth, &g.windowHeight);
        SDL_GetWindowSizeInPixels(window_, &g.pixelWidth, &g.pixelHeight);
        if (g.pixelWidth <= 0 || g.pixelHeight <= 0) {
            g.pixelWidth = g.windowWidth;
            g.pixelHeight = g.windowHeight;
        }
        return g;
    }

    // Copies the part of `r` that both the frame and the surface hold.
    static void Copy(const uint8_t* argb, int width, int height, int stride, SDL_Surface* s,
                     const SDL_Rect& r) {
        const int x0 = std::max(0, r.x), y0 = std::max(0, r.y);
        const int x1 = std::min({r.x + r.w, width, s->w}), y1 = std::min({r.y + r.h, height, s->h});
        if (x1 <= x0 || y1 <= y0) return;
        const uint8_t* from = argb + static_cast<size_t>(y0) * stride + static_cast<size_t>(x0) * 4;
        uint8_t* to = static_cast<uint8_t*>(s->pixels) + static_cast<size_t>(y0) * s->pitch +
                      static_cast<size_t>(x0) * 4;
        const uint32_t format = s->format->format;
        // The frame's 0xAARRGGBB words are already the surface's pixels on every desktop we know of
        // (X11 gives RGB888, the same words with the alpha byte ignored).
        if (format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888) {
            for (int y = y0; y < y1; ++y, from += stride, to += s->pitch)
                std::memcpy(to, from, static_cast<size_t>(x1 - x0) * 4);
            return;
        }
        SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_ARGB8888, from, stride, format, to, s->pitch);
    }

    SDL_Window* window_;
    SDL_Surface* surface_ = nullptr;
    int surfaceWidth_ = 0, surfaceHeight_ = 0;
    bool sendWhole_ = true;
    bool surfaceFailed_ = false;
    std::vector<SDL_Rect> rects_;
    std::vector<SDL_Event> waited_;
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

    // On X11 the window surface is sent by shared memory, rectangle by rectangle. SDL would rather
    // keep it in an OpenGL texture when GL is present, but then every present draws and swaps the
    // whole frame (with a software GL driver, on several threads). Elsewhere (Android) SDL's own
    // choice stands: there a GL texture is the only window surface there is.
    if (const char* driver = SDL_GetCurrentVideoDriver(); driver && std::strcmp(driver, "x11") == 0)
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);

    SDL_Window* window = SDL_CreateWindow(kTitle, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                                          height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        std::string reason = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(error, reason);
    }
    if (!SDL_GetWindowSurface(window)) {
        std::string reason = std::string("cannot draw into the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return Fail(error, reason);
    }
    return std::make_unique<SdlWindow>(window);
}

}  // namespace zd
