#include "app/game_app.h"

#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/frame_pacing.h"
#include "app/frame_renderer.h"
#include "app/input_script.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_loader.h"
#include "game/game_types.h"
#include "platform/log.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"
#include "tween/tween.h"

namespace zd {
namespace fs = std::filesystem;

namespace {

constexpr int kDefaultHeadlessFrames = 600;  // ten seconds of game time
constexpr const char* kDefaultClock = "2026-01-01T10:00:00";

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zire-daziv";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zire-daziv";
    return "zire-daziv-data";
}

bool PrepareDataDir(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot create the data folder '" + dir + "': " + ec.message() +
                   "; settings will not be kept");
        return false;
    }
    return true;
}

std::string SceneFile(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    return Engine::Get().resources.Locate("scene/game", ".json");
}

}  // namespace

int RunGame(const Options& o) {
    if (!o.logFile.empty() && !Log::SetFile(o.logFile)) {
        std::cerr << "zire-daziv: cannot write the log file '" << o.logFile << "'\n";
        return 2;
    }
    Engine& engine = Engine::Get();
    RegisterGameTypes();

    std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::unique_ptr<SettingsFile> file;
    if (PrepareDataDir(dataDir)) file = SettingsFile::OpenSqlite(dataDir + "/settings.db");
    if (!file) file = SettingsFile::InMemory();
    engine.settings.Open(std::move(file));

    InputScript script;
    if (!o.inputFile.empty()) {
        std::string err;
        if (!script.Load(o.inputFile, &err)) {
            std::cerr << "zire-daziv: " << err << "\n";
            return 2;
        }
    }

    std::unique_ptr<Window> window;
    bool headless = o.headless;
    if (!headless) {
        std::string err;
        window = CreateSdlWindow(1280, 720, &err);
        if (!window) {
            Log::Warning("No window could be opened (" + err + "); running headless");
            headless = true;
        }
    }
    if (headless) {
        DateTime start;
        ParseIsoDateTime(o.clock.empty() ? kDefaultClock : o.clock, start);
        engine.clock = std::make_unique<ManualClock>(start);
    } else {
        std::string err;
        if (auto audio = CreateSdlAudio(&err))
            engine.audio.SetDevice(std::move(audio));
        else
            Log::Warning("No sound device (" + err + "); playing silently");
        engine.app.openUrl = [](const std::string& url) {
            // Links open with the desktop's opener, never through a shell.
            if (SDL_OpenURL(url.c_str()) != 0) Log::Error(std::string("Cannot open link: ") + SDL_GetError());
        };
    }
    // Headless rounds repeat exactly; a played game varies its picks from launch to launch.
    unsigned seed = headless ? o.seed : static_cast<unsigned>(engine.clock->UtcSeconds());
    Random::InitState(seed);
    Tweens::SetSeed(seed);
    engine.app.screenWidth = window ? window->PixelWidth() : 1280;
    engine.app.screenHeight = window ? window->PixelHeight() : 720;

    FrameRenderer renderer(engine.app.screenWidth, engine.app.screenHeight);
    // A capture asked for during a frame sees the scene as it is now, in a window or headless.
    engine.app.captureFrame = [&renderer, &engine] {
        renderer.Render(engine.app.screenWidth, engine.app.screenHeight);
        return renderer.Capture();
    };

    std::string scenePath = SceneFile(o);
    SceneLoadResult loaded = scenePath.empty()
                                 ? SceneLoadResult{false, "scene/game.json: the game scene is missing", {}}
                                 : SceneLoader::LoadFile(scenePath);
    if (!loaded.ok) {
        Log::Error("The game cannot start: " + loaded.error);
        std::cerr << "zire-daziv: " << loaded.error << "\n";
        return 1;
    }

    const int frames = o.frames >= 0 ? o.frames : (headless ? kDefaultHeadlessFrames : -1);
    FramePacer pacer;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        InputFrame input;
        float dt = 1.0f / 60;
        if (window) {
            window->Poll(input);
            dt = pacer.Step();
            if (input.quitRequested) Application::Quit();
            engine.app.screenWidth = window->PixelWidth();
            engine.app.screenHeight = window->PixelHeight();
        } else {
            input = script.FrameInput(frame, engine.app.screenWidth, engine.app.screenHeight);
            static_cast<ManualClock&>(*engine.clock).Advance(dt);
        }
        engine.Frame(dt, input);
        bool shot = false;
        for (const auto& s : o.screenshots) shot = shot || s.frame == frame;
        if (window || shot) renderer.Render(engine.app.screenWidth, engine.app.screenHeight);
        for (const auto& s : o.screenshots)
            if (s.frame == frame) renderer.SaveScreenshot(s.path);
        if (Application::quitRequested()) break;
        if (window) {
            renderer.Present(*window);
            pacer.Wait(*window, renderer.Changed(), !input.touches.empty(), SecondsUntilNextChange(engine));
        }
    }

    engine.app.isQuitting = true;
    Application::NotifyPause();
    engine.scene.Clear();
    engine.app.captureFrame = nullptr;  // the renderer goes with this function
    engine.settings.Flush();
    Log::SetFile("");
    return 0;
}

}  // namespace zd
