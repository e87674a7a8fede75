#include "app/screen_sheet.h"

#include <cstdio>
#include <filesystem>

#include "app/frame_renderer.h"
#include "engine/engine.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "platform/log.h"

namespace zd {
namespace {

// Long enough for slides, pop-ins and fades set in the scene to come to rest.
constexpr int kSettleFrames = 90;

}  // namespace

int WriteScreenPictures(const std::string& dir, FrameRenderer& renderer, const std::function<void()>& frame) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        Log::Error("Cannot create the screen folder '" + dir + "': " + ec.message());
        return 1;
    }
    frame();  // the controller registers its panels and shows the first one before its first frame
    GameNavigationController* nav = GameNavigationController::Instance();
    if (!nav) {
        Log::Error("The scene has no navigation controller; no screens to show");
        return 1;
    }
    // The salon screens show the chosen girl's hand: show the first girl's.
    if (auto* gm = Scene::Current().FindObjectOfType<GameManager>(); gm && gm->characterIndex.empty())
        gm->characterIndex = "1";
    Engine& engine = Engine::Get();
    int written = 0;
    const auto& names = EnumNames<GameState>::names;
    for (size_t i = 0; i < names.size(); ++i) {
        auto state = static_cast<GameState>(i);
        if (!nav->HasPanel(state)) continue;
        nav->PopMenuToState(GameState::MainMenu);
        if (state != GameState::MainMenu) nav->PushPanel(state);
        for (int f = 0; f < kSettleFrames; ++f) frame();
        renderer.Render(engine.app.screenWidth, engine.app.screenHeight);
        char file[128];
        std::snprintf(file, sizeof file, "%02zu_%s.png", i, names[i]);
        renderer.SaveScreenshot((std::filesystem::path(dir) / file).string());
        ++written;
    }
    Log::Info("Wrote " + std::to_string(written) + " screen pictures into " + dir);
    return written > 0 ? 0 : 1;
}

}  // namespace zd
