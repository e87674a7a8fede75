// Speed of the finger painter through the real component and engine frame (only the ray cast is
// scripted): a frame with ten fingers each moving 40 canvas pixels on the 222 x 436 nail (stamps,
// joining lines and the upload), reported as a share of a 16.7 ms frame (goal: under 5 %), and the
// upload count per frame for 1 to 20 fingers (goal: exactly one whole-buffer copy per frame).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"
#include "game/core/game_manager.h"
#include "game/game_types.h"
#include "game/paint/daubix.h"
#include "game/paint/daubix_scripted_hits.h"
#include "platform/log.h"

namespace {

using namespace zd;

constexpr double kFrameMs = 16.7;

// A game-like scene: camera, shared play state, and the painter on its blank canvas.
struct PaintScene {
    Camera* camera = nullptr;
    Daubix* painter = nullptr;
    std::unique_ptr<ScriptedHits> hits;

    PaintScene() {
        Engine::Get().Reset();
        Log::SetStderr(false);
        RegisterGameTypes();
        GameObject* cameraObject = GameObject::Create("Camera");
        cameraObject->tag = "Camera";
        camera = cameraObject->AddComponent<Camera>();
        GameObject* manager = GameObject::Create("GameManager");
        manager->tag = "GameManager";
        manager->AddComponent<GameManager>();
        GameObject* o = GameObject::Create("Painter");
        o->AddComponent<MeshFilter>()->mesh = std::make_shared<Mesh>();
        o->AddComponent<MeshRenderer>()->material =
            std::make_shared<Material>("NailCanvas", std::set<std::string>{"_MainTex"});
        painter = o->AddComponent<Daubix>();
        hits = std::make_unique<ScriptedHits>(camera);
    }
    ~PaintScene() {
        hits.reset();
        Engine::Get().Reset();
    }

    // One frame: each finger f at canvas point points[f] in the given phase.
    void Frame(const std::vector<Vector2>& points, TouchPhase phase) {
        hits->Clear();
        InputFrame in;
        const float w = static_cast<float>(painter->TexWidth()), h = static_cast<float>(painter->TexHeight());
        for (size_t f = 0; f < points.size(); ++f) {
            const Vector2 s = hits->Add(Vector2{points[f].x / w, points[f].y / h});
            in.touches.push_back({static_cast<int>(f), phase, s.x, s.y});
        }
        Engine::Get().Frame(1.0f / 60, in);
    }
};

// Fingers spread across the nail, sliding up and down 40 canvas pixels per frame between rows 60
// and 380 (the default brush radius is 24, so every frame also draws a joining line per finger).
struct Fingers {
    std::vector<Vector2> points;
    std::vector<float> direction;
    explicit Fingers(int count) {
        for (int f = 0; f < count; ++f) {
            points.push_back(
                {11.5f + 10.0f * static_cast<float>(f), 60.5f + 16.0f * static_cast<float>(f % 10)});
            direction.push_back(1);
        }
    }
    void Step() {
        for (size_t f = 0; f < points.size(); ++f) {
            if (points[f].y + 40 * direction[f] > 380 || points[f].y + 40 * direction[f] < 60)
                direction[f] = -direction[f];
            points[f].y += 40 * direction[f];
        }
    }
};

void BM_TenFingerFrame(benchmark::State& state) {
    PaintScene scene;
    Fingers fingers(10);
    scene.Frame(fingers.points, TouchPhase::Began);
    const Texture& tex = *scene.painter->CanvasTexture();
    const uint64_t firstVersion = tex.version();
    int64_t frames = 0;
    double seconds = 0;
    for (auto _ : state) {
        fingers.Step();
        const auto start = std::chrono::steady_clock::now();
        scene.Frame(fingers.points, TouchPhase::Moved);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    const double msPerFrame = frames ? seconds * 1e3 / static_cast<double>(frames) : 0;
    state.counters["ms_per_frame"] = msPerFrame;
    state.counters["share_of_16.7ms_%"] = msPerFrame / kFrameMs * 100;
    state.counters["uploads_per_frame"] =
        frames ? static_cast<double>(tex.version() - firstVersion) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_TenFingerFrame)->Unit(benchmark::kMicrosecond);

void BM_UploadPerFrame(benchmark::State& state) {
    PaintScene scene;
    Fingers fingers(static_cast<int>(state.range(0)));
    scene.Frame(fingers.points, TouchPhase::Began);
    const Texture& tex = *scene.painter->CanvasTexture();
    int64_t frames = 0, wrong = 0;
    const uint64_t firstVersion = tex.version();
    for (auto _ : state) {
        fingers.Step();
        const uint64_t before = tex.version();
        scene.Frame(fingers.points, TouchPhase::Moved);
        wrong += tex.version() - before != 1;
        ++frames;
    }
    state.counters["fingers"] = static_cast<double>(state.range(0));
    state.counters["uploads_per_frame"] =
        frames ? static_cast<double>(tex.version() - firstVersion) / static_cast<double>(frames) : 0;
    if (wrong) {
        std::fprintf(stderr, "daubix_bench: %lld of %lld frames did not upload exactly once\n",
                     static_cast<long long>(wrong), static_cast<long long>(frames));
        std::exit(1);
    }
}
BENCHMARK(BM_UploadPerFrame)->Arg(1)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
