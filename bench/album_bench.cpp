// Opening the album with 500 photos in its folder, on the real game scene: the time from pushing the
// album until the first screen of thumbnails is on it (goal: under 300 ms), with no thumbnails cached
// yet and with them cached from an earlier visit, and the resident memory the open album adds
// (it should hold one page of thumbnails, not the photos).
//
// Run on one core: taskset -c 0 build/<dir>/bench/album_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/scene_loader.h"
#include "game/core/game_navigation_controller.h"
#include "game/game_types.h"
#include "game/screens/album_panel.h"
#include "platform/gallery.h"
#include "platform/image.h"
#include "platform/log.h"
#include "platform/memory_usage.h"
#include "ui/ui_texture.h"

namespace {

using namespace zd;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr int kPhotos = 500;

// A folder of 500 photos the size the game saves, each a little different.
struct Folder {
    fs::path root = fs::temp_directory_path() / "zd-album-bench";
    Folder() {
        fs::remove_all(root);
        const fs::path album = root / "pictures" / "Orelia Zire Daziv";
        fs::create_directories(album);
        Image photo;
        photo.width = 1280;
        photo.height = 720;
        photo.rgba.resize(1280u * 720 * 4);
        for (size_t i = 0; i < photo.rgba.size(); ++i)
            photo.rgba[i] = static_cast<uint8_t>((i / 4 % 1280) ^ (i / 5120));
        std::vector<uint8_t> bytes;
        EncodePng(photo, bytes);
        for (int k = 1; k <= kPhotos; ++k) {
            const fs::path file =
                album / ("Orelia Zire Daziv 2026-12-23_10-00-00_" + std::to_string(k) + ".png");
            std::FILE* f = std::fopen(file.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
    }
    ~Folder() { fs::remove_all(root); }
};

struct Game {
    explicit Game(const Folder& folder) {
        Engine& e = Engine::Get();
        e.Reset();
        Log::SetStderr(false);
        RegisterGameTypes();
        e.app.dataFolder = (folder.root / "data").string();
        fs::create_directories(e.app.dataFolder);
        e.app.gallery = std::make_shared<Gallery>((folder.root / "pictures").string(), [] { return 1; });
        SceneLoader::LoadFile(e.resources.Locate("scene/game", ".json"));
        Frames(2);
    }
    ~Game() { Engine::Get().Reset(); }
    static void Frames(int n) {
        for (int k = 0; k < n; ++k) Engine::Get().Frame(1.0f / 60, {});
    }
    // Pushes the album and runs frames until every thumbnail of its first page is on screen.
    static double OpenAlbumMs() {
        const auto start = Clock::now();
        GameNavigationController::Instance()->PushPanel(GameState::Album);
        for (int frame = 0; frame < 10000; ++frame) {
            Frames(1);
            auto* album = static_cast<AlbumPanel*>(
                GameNavigationController::Instance()->CreatedPanel(GameState::Album));
            if (album && std::all_of(album->cells.begin(), album->cells.end(),
                                     [](const Ref<UITexture>& c) { return c.get() && c->mainTexture; }))
                break;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    static void CloseAlbum() {
        GameNavigationController::Instance()->PopMenu();
        Frames(2);
    }
};

void BM_OpenAlbumOf500(benchmark::State& state) {
    const bool cached = state.range(0) != 0;
    Folder folder;
    double worst = 0, addedKb = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(folder.root / "data" / "thumbnails");
        Game game(folder);
        if (cached) {
            Game::OpenAlbumMs();
            Game::CloseAlbum();
        }
        const int64_t before = ResidentKilobytes();
        state.ResumeTiming();
        worst = std::max(worst, Game::OpenAlbumMs());
        state.PauseTiming();
        addedKb = std::max(addedKb, static_cast<double>(ResidentKilobytes() - before));
        Game::CloseAlbum();
        state.ResumeTiming();
    }
    state.counters["worst_first_screen_ms"] = worst;
    state.counters["resident_added_kb"] = addedKb;
}
BENCHMARK(BM_OpenAlbumOf500)
    ->Arg(0)
    ->Arg(1)
    ->ArgNames({"cached"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
