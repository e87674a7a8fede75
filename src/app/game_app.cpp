#include "app/game_app.h"

#include <signal.h>
#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/autoplay.h"
#include "app/autoplay_handlers.h"
#include "app/explore_map.h"
#include "app/explorer.h"
#include "app/frame_pacing.h"
#include "app/frame_renderer.h"
#include "app/gallery_setup.h"
#include "app/input_script.h"
#include "app/resource_folders.h"
#include "app/screen_sheet.h"
#include "engine/engine.h"
#include "engine/random.h"
#include "engine/scene_loader.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_types.h"
#include "platform/desktop_notifications.h"
#include "platform/headless/headless_platform.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/memory_usage.h"
#include "platform/native_bridge.h"
#include "platform/process_clock.h"
#include "platform/sdl/sdl_platform.h"
#include "tween/tween.h"
#include "ui/ui_tree.h"

namespace zd {
namespace fs = std::filesystem;

namespace {

// The navigation stack by state name, bottom first, for the map of the screen.
std::vector<std::string> NavigationStackNames() {
    std::vector<std::string> out;
    if (auto* nav = GameNavigationController::Instance())
        for (GameState s : nav->navigationStack()) out.push_back(ToString(s));
    return out;
}

constexpr int kDefaultHeadlessFrames = 600;  // ten seconds of game time
constexpr const char* kDefaultClock = "2026-01-01T10:00:00";
constexpr int kDefaultExploreFrames = 36000;  // ten minutes of explored play

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// What the explorer needs to replay a failure: the options that shape the game, and where
// replays keep their files (beside the log).
Explorer::Setup ExplorerSetup(const Options& o, const std::string& dataDir) {
    Explorer::Setup s;
    s.play = o.explore;
    s.seed = o.exploreSeed;
    s.clockJumps = !o.clock.empty();
    s.timed = !o.exploreUntimed;
    s.settingsPath = dataDir + "/settings.db";
    s.logPath = o.logFile.empty() ? dataDir + "/explore.log" : o.logFile;
    std::error_code ec;
    s.replay.program = fs::read_symlink("/proc/self/exe", ec).string();
    s.replay.options = {"--seed", std::to_string(o.seed), "--ads", o.ads};
    if (!o.clock.empty()) s.replay.options.insert(s.replay.options.end(), {"--clock", o.clock});
    if (!o.scene.empty()) s.replay.options.insert(s.replay.options.end(), {"--scene", o.scene});
    s.replay.workDir = s.logPath + ".replays";
    s.replay.startData = s.logPath + ".start-data";
    return s;
}

std::string DefaultDataDir() {
    // A variable that is set but empty counts as unset. With neither variable the folder is
    // relative to the current directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/zire-daziv";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/zire-daziv";
    return "zire-daziv-data";
}

// A folder that already exists is not an error here. On false the caller falls back to settings
// held in memory.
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

// The desktop when a window can be opened (unless headless was asked for), else headless.
Platform ChoosePlatform(const Options& o, const InputScript& script) {
    if (!o.headless) {
        Platform desktop;
        std::string err;
        if (CreateSdlPlatform(desktop, &err)) return desktop;
        Log::Warning("No window could be opened (" + err + "); running headless");
    }
    // The start time is fixed, so headless runs see the same date each time unless --clock gives
    // another.
    DateTime start;
    ParseIsoDateTime(o.clock.empty() ? kDefaultClock : o.clock, start);
    // The callback holds the script by reference, so the script must outlive the platform. RunGame
    // declares it first, and locals are destroyed in reverse order.
    return CreateHeadlessPlatform(start, [&script](int frame, int width, int height) {
        return script.FrameInput(frame, width, height);
    });
}

// After a screen opens or closes, what the last one held (the renderer's copies of its pictures,
// objects destroyed at the end of a frame) goes back to the system once the new screen has been
// drawn for a while: whatever the renderer was not asked for in those frames belongs to a screen
// that is gone, or to its way out.
class TrimAfterScreenChange {
  public:
    /// True in the frame where the renderer should let go of what was not drawn in the last
    /// `kUnusedFrames` frames.
    bool Frame() {
        auto* nav = GameNavigationController::Instance();
        const std::vector<GameState> now = nav ? nav->navigationStack() : std::vector<GameState>{};
        if (now != last_) {
            last_ = now;
            countdown_ = kFramesToWait;
        } else if (countdown_ > 0 && --countdown_ == 0) {
            return true;
        }
        return false;
    }
    // A screen's way out (a fade, a slide) is over well before this.
    static constexpr int kFramesToWait = 30;
    static constexpr int kUnusedFrames = 10;

  private:
    std::vector<GameState> last_;
    int countdown_ = 0;
};

// The start-up figure, in the log: how long after the program started its first frame reached
// the window, and the processor time its main thread had used by then. For bench/first_frame.sh,
// also the wall clock at that moment and the whole process's processor time, on stderr, when
// ZD_FIRST_FRAME_STAMP is set.
void StampFirstFrame() {
    auto cpuMs = [](int who) {
        rusage u{};
        getrusage(who, &u);
        return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1000 +
               (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1000;
    };
    const int64_t sinceStart = MillisecondsSinceProcessStart();
    Log::Info("First frame in the window " +
              (sinceStart < 0 ? std::string("(start time unknown)") : std::to_string(sinceStart) + " ms") +
              " after the start; main thread " + std::to_string(cpuMs(RUSAGE_THREAD)) +
              " ms of processor time");
    if (!std::getenv("ZD_FIRST_FRAME_STAMP")) return;
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    std::cerr << "first frame at " << std::chrono::duration_cast<std::chrono::microseconds>(now).count()
              << " us, main thread " << cpuMs(RUSAGE_THREAD) << " ms, process " << cpuMs(RUSAGE_SELF)
              << " ms of processor time\n";
}

// A stop asked for from outside (SIGTERM, Ctrl+C, a closed terminal) ends the run like a quit,
// so the settings are closed and a photo being written is finished.
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void OnStopSignal(int sig) {
    stopSignal = sig;
}

// The window's library may have claimed these already (it turns them into a quit event); only a
// signal nobody handles is taken.
void CatchStopSignals() {
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction current {};
        if (sigaction(sig, nullptr, &current) != 0 || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, nullptr);
    }
}

// Closes the settings file on every way out of RunGame, early returns included: the engine is
// never destroyed, so nothing else would.
struct SettingsCloser {
    ~SettingsCloser() { Engine::Get().settings.Close(); }
};

std::string SceneFile(const Options& o) {
    if (!o.scene.empty()) return o.scene;
    return Engine::Get().resources.Locate("scene/game", ".json");
}

}  // namespace

int RunGame(const Options& o) {
    if (std::string why; !o.logFile.empty() && !Log::SetFile(o.logFile, &why)) {
        std::cerr << "zire-daziv: cannot write the log file '" << o.logFile << "': " << why << "\n";
        return 2;
    }
    KeepLargeBlocksApart();
    Engine& engine = Engine::Get();
    RegisterGameTypes();
    if (o.autoplay)
        if (std::vector<std::string> missing = MissingHandlers(AutoplayHandlers()); !missing.empty()) {
            std::string names;
            for (const std::string& m : missing) names += (names.empty() ? "" : ", ") + m;
            std::cerr << "zire-daziv: --autoplay looks for handlers that no type offers: " << names << "\n";
            return 2;
        }
    if (auto installed = InstalledResourceFolder(ProgramFolder())) engine.resources.SetRoots({*installed});

    std::string dataDir = o.dataDir.empty() ? DefaultDataDir() : o.dataDir;
    std::optional<Explorer::Setup> exploring;
    if (o.explore || o.exploreCheck) exploring = ExplorerSetup(o, dataDir);
    if (o.explore) Explorer::SnapshotDataFolder(dataDir, exploring->replay.startData);
    std::unique_ptr<SettingsFile> file;
    if (PrepareDataDir(dataDir)) {
        file = SettingsFile::OpenSqlite(dataDir + "/settings.db");
        engine.app.dataFolder = dataDir;
    }
    if (!file) file = SettingsFile::InMemory();
    engine.settings.Open(std::move(file));
    SettingsCloser closeSettings;

    InputScript script;
    if (!o.inputFile.empty()) {
        std::string err;
        if (!script.Load(o.inputFile, &err)) {
            std::cerr << "zire-daziv: " << err << "\n";
            return 2;
        }
        // A touch aimed at an object goes where the object is now (covered or not), read off the same map.
        script.SetAimFinder([](const std::string& path) -> std::optional<std::pair<float, float>> {
            const ExploreMap map = ReadExploreMap(UiTree(0, NavigationStackNames()));
            for (const MapEntry& e : map.entries)
                if (e.path == path) return std::pair{e.cx(), e.cy()};
            return std::nullopt;
        });
    }

    Platform platform = ChoosePlatform(o, script);
    CatchStopSignals();
    Window& window = *platform.window;
    engine.audio.SetDevice(std::move(platform.audio));
    engine.app.links = std::move(platform.links);
    engine.clock = std::move(platform.clock);
    // Repeatable rounds take their seed from the options; a played game varies its picks from launch
    // to launch.
    unsigned seed = platform.repeatable ? o.seed : static_cast<unsigned>(engine.clock->UtcSeconds());
    Random::InitState(seed);
    Tweens::SetSeed(seed);
    engine.app.screenWidth = window.PixelWidth();
    engine.app.screenHeight = window.PixelHeight();

    FrameRenderer renderer(engine.app.screenWidth, engine.app.screenHeight);
    // A capture asked for during a frame sees the scene as it is now, in a window or headless.
    engine.app.captureFrame = [&renderer, &engine] {
        renderer.Render(engine.app.screenWidth, engine.app.screenHeight);
        return renderer.Capture();
    };

    engine.app.gallery = MakeGallery(PicturesFolder(o, platform.repeatable, dataDir));
    engine.app.gallery->SetWaitInPoll(platform.repeatable);
    // Adverts are the game's own cards; notifications are kept and shown on the desktop, logged
    // when headless.
    auto house =
        std::make_shared<HouseAdService>(ParseAdAvailability(o.ads).value_or(AdAvailability::Available));
    AdSdks::Install(house, house);
    std::shared_ptr<DesktopNotificationBridge> notifications;
    if (platform.repeatable) {
        NativeBridge::Install(std::make_shared<LoggingBridge>());
    } else {
        notifications = std::make_shared<DesktopNotificationBridge>(
            dataDir + "/notifications.json", [&engine] { return engine.clock->UtcSeconds(); },
            CreateDesktopNotificationShower("Orelia Zire Daziv"));
        NativeBridge::Install(notifications);
    }

    std::string scenePath = SceneFile(o);
    SceneLoadResult loaded = scenePath.empty()
                                 ? SceneLoadResult{false, "scene/game.json: the game scene is missing", {}}
                                 : SceneLoader::LoadFile(scenePath);
    if (!loaded.ok) {
        Log::Error("The game cannot start: " + loaded.error);
        std::cerr << "zire-daziv: " << loaded.error << "\n";
        return 1;
    }

    if (!o.screenSheetDir.empty()) {
        int code = WriteScreenPictures(o.screenSheetDir, renderer, [&engine] {
            engine.Frame(engine.clock->NextFrameDelta(), InputFrame{});
        });
        engine.scene.Clear();
        engine.app.captureFrame = nullptr;
        Log::SetFile("");
        return code;
    }

    const int headlessFrames = o.explore ? kDefaultExploreFrames : kDefaultHeadlessFrames;
    const int frames = o.frames >= 0 ? o.frames : (platform.repeatable ? headlessFrames : -1);
    for (const std::string& warning : OptionWarnings(o, frames)) Log::Warning(warning);
    std::optional<Autoplay> autoplay;
    if (o.autoplay) autoplay.emplace();
    std::optional<Explorer> explorer;
    if (exploring) {
        exploring->boundedCachesKb = [&renderer] {
            return static_cast<int64_t>(renderer.KeptBytes() / 1024);
        };
        explorer.emplace(*exploring);
    }
    FramePacer pacer;
    TrimAfterScreenChange trim;
    int mapEvery = o.uiTreeEvery.frame;
    if (mapEvery > 0)
        Log::Info("UI tree saved every " + std::to_string(mapEvery) + " frames: " + o.uiTreeEvery.path);
    int framesRun = 0;
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        framesRun = frame + 1;
        InputFrame input;
        window.Poll(input);
        if (autoplay) {
            // The round plays itself; the window still closes, and Escape still goes back.
            InputFrame played = autoplay->NextFrame();
            played.quitRequested = input.quitRequested;
            played.keysDown = input.keysDown;
            input = played;
        }
        if (explorer && o.explore) {
            // The child plays; the window still closes, and keys still count.
            InputFrame chosen = explorer->NextFrame(frame, window.PixelWidth(), window.PixelHeight());
            chosen.quitRequested = input.quitRequested;
            chosen.keysDown.insert(chosen.keysDown.end(), input.keysDown.begin(), input.keysDown.end());
            input = chosen;
        }
        // Time away from the game passes on its clock (headless; a real clock passes by itself).
        if (input.awaySeconds > 0)
            if (auto* manual = dynamic_cast<ManualClock*>(engine.clock.get()))
                manual->Advance(input.awaySeconds);
        const double cpuStart = ThreadCpuMs();
        float dt = engine.clock->NextFrameDelta();
        // A still screen sleeps for longer than a frame on purpose; the game time it slept counts.
        if (platform.showsFrames) dt = std::max(dt, pacer.Step());
        if (input.quitRequested) Application::Quit();
        if (stopSignal) {
            Log::Info("Stopped by signal " + std::to_string(stopSignal) + "; closing");
            Application::Quit();
        }
        engine.app.screenWidth = window.PixelWidth();
        engine.app.screenHeight = window.PixelHeight();
        engine.Frame(dt, input);
        if (notifications) notifications->Tick();
        if (trim.Frame()) {
            renderer.DropUnused(TrimAfterScreenChange::kUnusedFrames);
            ReturnFreedMemory();
        }
        bool shot = false;
        for (const auto& s : o.screenshots) shot = shot || s.frame == frame;
        if (platform.showsFrames || shot) renderer.Render(engine.app.screenWidth, engine.app.screenHeight);
        for (const auto& s : o.screenshots)
            if (s.frame == frame) renderer.SaveScreenshot(s.path);
        for (const auto& t : o.uiTrees)
            if (t.frame == frame) WriteUiTree(t.path, frame, NavigationStackNames());
        // Quietly: twenty maps a second would bury the log. A map that cannot be written stops them,
        // with one error line.
        if (mapEvery > 0 && frame % mapEvery == 0 &&
            !WriteUiTree(o.uiTreeEvery.path, frame, NavigationStackNames(), true))
            mapEvery = 0;
        if (explorer) {
            // The window closing or a signal stops the game from outside: no grown-up check for that.
            explorer->AfterFrame(frame, ThreadCpuMs() - cpuStart, input.quitRequested || stopSignal != 0);
            if (explorer->failed()) break;
        }
        if (Application::quitRequested()) break;
        if (platform.showsFrames) {
            renderer.Present(window);
            if (frame == 0) StampFirstFrame();
            // A round playing itself is a finger that never rests: keep the frame pace.
            pacer.Wait(window, renderer.Changed(), autoplay || explorer || !input.touches.empty(),
                       SecondsUntilNextChange(engine));
        }
    }

    const int code = explorer ? explorer->Finish(framesRun) : 0;
    engine.app.isQuitting = true;
    engine.app.gallery->WaitIdle();  // a photo being written is finished, not cut off
    Application::NotifyPause();
    engine.scene.Clear();
    engine.app.captureFrame = nullptr;  // the renderer goes with this function
    engine.settings.Close();
    AdSdks::Install(nullptr, nullptr);
    NativeBridge::Install(nullptr);
    Log::SetFile("");
    return code;
}

}  // namespace zd
