// The UI's per-frame cost: walking a screen-sized widget tree into draw commands, and the hit test
// behind each tap.
#include <benchmark/benchmark.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "platform/log.h"
#include "render/draw_list.h"
#include "ui/ui_draw.h"
#include "ui/ui_event_system.h"
#include "ui/ui_label.h"
#include "ui/ui_panel.h"
#include "ui/ui_texture.h"
#include "ui/ui_types.h"

namespace {

using namespace zd;

// A busy screen: `panels` panels (every other one clipping) of `perPanel` pictures and a label each.
void BuildScene(int panels, int perPanel) {
    // Google Benchmark may call the benchmark function several times for one argument while it
    // settles on an iteration count. The reset clears what an earlier call built, so the panels
    // don't pile up.
    Engine::Get().Reset();
    Log::SetStderr(false);
    RegisterUiTypes();
    GameObject* cam = GameObject::Create("Camera");
    cam->tag = "Camera";
    cam->AddComponent<Camera>();
    cam->AddComponent<UIEventSystem>();
    auto tex = std::make_shared<Texture>(64, 64);
    for (int p = 0; p < panels; ++p) {
        GameObject* po = GameObject::Create("panel");
        auto* panel = po->AddComponent<UIPanel>();
        // Depths repeat from 0 to 4, so with 20 panels each depth is shared by four of them.
        panel->depth = p % 5;
        if (p % 2) {
            panel->clipping = UIClipping::Rectangle;
            panel->clipSize = {600, 400};
        }
        for (int i = 0; i < perPanel; ++i) {
            GameObject* o = GameObject::Create("item");
            o->transform()->SetParent(po->transform());
            // Rows of ten, 60 apart: with 50 items x runs from -300 to 240 and y from -200 to 40.
            o->transform()->localPosition = {float(i % 10) * 60 - 300, float(i / 10) * 60 - 200, 0};
            auto* w = o->AddComponent<UITexture>();
            w->mainTexture = tex;
            w->depth = i % 7;
            // At a spacing of 60, boxes 50 wide leave gaps of 10, so boxes of one panel don't
            // overlap. The panels are not moved apart, so their grids lie over each other.
            o->AddComponent<BoxCollider>()->size = {50, 50, 0};
        }
        GameObject* lo = GameObject::Create("caption");
        lo->transform()->SetParent(po->transform());
        lo->AddComponent<UILabel>()->text = "Caption";
    }
}

void BM_BuildDrawList(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)), 50);
    DrawList list;
    for (auto _ : state) {
        BuildDrawList(list, 1280, 720);
        benchmark::DoNotOptimize(list.size());
    }
    state.counters["commands"] = static_cast<double>(list.size());
}
// With 50 pictures a panel, 4 panels make 200 pictures and 4 labels, and 20 make 1000 and 20.
BENCHMARK(BM_BuildDrawList)->Arg(4)->Arg(20);

void BM_PickUnderFinger(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)), 50);
    auto* events = Scene::Current().FindObjectOfType<UIEventSystem>();
    for (auto _ : state) benchmark::DoNotOptimize(events->Pick({640, 360}));
}
BENCHMARK(BM_PickUnderFinger)->Arg(4)->Arg(20);

}  // namespace

BENCHMARK_MAIN();
