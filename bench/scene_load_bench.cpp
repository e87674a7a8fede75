// Loading the game's scene at 1, 4, 16 and 64 times its size: the shipped scene, with every panel
// copied as many more times as live objects at the root. Each copy brings its own references to
// the scene's services ("/SoundManager" on every button), so a load whose cost grows with
// references times objects shows here as a time that grows by more than the size.
//
// Run on one core: taskset -c 2 build/<dir>/bench/scene_load_bench
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/engine.h"
#include "engine/scene_loader.h"
#include "game/game_types.h"
#include "platform/log.h"
#include "platform/settings_file.h"

namespace {

using namespace zd;
using Json = nlohmann::json;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void Reset() {
    Log::SetStderr(false);
    Engine& engine = Engine::Get();
    engine.Reset();
    RegisterGameTypes();
    engine.resources.SetRoots({ZD_GENERATED_ASSETS, ZD_SOURCE_ASSETS});
    engine.settings.Open(SettingsFile::InMemory());
}

// The shipped scene with `times - 1` more copies of every panel it lists, as pieces at the root.
std::string ScaledScene(int times) {
    Json doc = Json::parse(ReadText(std::string(ZD_SOURCE_ASSETS) + "/scene/game.json"));
    std::vector<std::string> panels;
    for (const Json& o : doc["objects"])
        for (const Json& c : o.value("components", Json::array()))
            if (c.value("type", "") == "GameNavigationController")
                for (const Json& p : c["fields"]["panels"]) panels.push_back(p["file"].get<std::string>());
    for (int copy = 1; copy < times; ++copy)
        for (const std::string& panel : panels)
            doc["objects"].push_back({{"piece", panel}, {"name", "Copy " + std::to_string(copy)}});
    return doc.dump();
}

void BM_LoadScene(benchmark::State& state) {
    const std::string text = ScaledScene(static_cast<int>(state.range(0)));
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Reset();
        state.ResumeTiming();
        SceneLoadResult r = SceneLoader::LoadText(text, "scene/game.json");
        if (!r.ok) state.SkipWithError(r.error.c_str());
        state.PauseTiming();
        objects = Scene::Current().Objects().size();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadScene)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
