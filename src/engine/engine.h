#pragma once
// The running engine: the scene, the clock, input, the settings store, resources, physics, audio and
// the application state, and the frame that ties them together. There is one engine per process;
// tests reset it between cases.
#include <functional>
#include <memory>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/time.h"
#include "platform/clock.h"

namespace zd {

class Engine {
  public:
    static Engine& Get();

    Scene scene;
    TimeState time;
    InputState input;
    SettingsStore settings;
    ResourceStore resources;
    PhysicsState physics;
    AudioSystem audio;
    ApplicationState app;
    /// Wall clocks (local and UTC) for the game; headless runs use a ManualClock.
    std::unique_ptr<Clock> clock;

    /// Runs one frame: input, fixed steps, Update, routines, delayed calls, LateUpdate, end of frame
    /// (uploads, destroys, settings commit). `dt` is the real time since the last frame.
    void Frame(float dt, const InputFrame& in);

    /// Destroys every object and returns every service to its starting state (tests).
    void Reset();
    /// Code that keeps static state (single-instance holders) registers how to clear it on reset.
    static void AddResetHook(std::function<void()> hook);

  private:
    Engine();
};

}  // namespace zd
