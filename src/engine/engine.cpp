/*
 * Holds the one engine, advances it a frame at a time, and answers the static Time, Application,
 * Screen and Input calls from its state. Frame sets the clocks and the input first, then runs the
 * fixed steps and the scene's phases, so game code called in a frame already sees that frame's
 * times and touches. The static calls reach the state through Engine::Get(), which builds the
 * engine on first use. Reset puts the same object back to its starting state, so references to the
 * engine stay valid.
 */
#include "engine/engine.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/engine_types.h"
#include "engine/scene_builder.h"
#include "platform/log.h"

namespace zd {
namespace {
// A local static is built on first use, so hooks can be added from static initialisers of other
// files, whatever order those run in.
std::vector<std::function<void()>>& ResetHooks() {
    static std::vector<std::function<void()>> hooks;
    return hooks;
}
}  // namespace

// Runs inside the initialiser of the static in Get(), so nothing called from here may call Get():
// entering it again before it finishes is undefined.
Engine::Engine() : clock(Clock::System()) {
    RegisterEngineTypes();
    settings.Open(SettingsFile::InMemory());
}

Engine& Engine::Get() {
    // Never destroyed: the app shuts the game down itself (scene cleared, settings committed) before
    // exit, and static destruction order would otherwise decide what outlives what.
    static Engine* engine = new Engine();
    return *engine;
}

void Engine::AddResetHook(std::function<void()> hook) {
    ResetHooks().push_back(std::move(hook));
}

void Engine::Reset() {
    scene.Clear();
    time = TimeState{};
    input = InputState{};
    physics = PhysicsState{};
    resources.Clear();
    SceneMaterials().clear();
    settings.Open(SettingsFile::InMemory());
    app = ApplicationState{};
    audio.SetDevice(AudioDevice::Silent());
    clock = Clock::System();
    // Hooks run last, once the services above are back at their start, and stay registered for the
    // next Reset. A hook must not add another, which could move the vector being walked.
    for (auto& h : ResetHooks()) h();
}

void Engine::Frame(float dt, const InputFrame& in) {
    time.unscaledDeltaTime = dt;
    time.unscaledTime += dt;
    time.deltaTime = dt * time.timeScale;
    time.time += time.deltaTime;
    input.BeginFrame(in);
    if (in.wentToBackground) Application::NotifyPause();

    // Fixed steps that fall due within this frame's game time.
    time.fixedAccumulator += time.deltaTime;
    int steps = 0;
    // With steps of 0.02 s, 0.05 s of game time runs two steps and carries 0.01 s over to the next
    // frame. The 1e-9 lets a step run when rounding leaves the sum a hair short.
    while (time.fixedAccumulator + 1e-9 >= time.fixedDeltaTime && steps < 10) {
        time.fixedAccumulator -= time.fixedDeltaTime;
        time.fixedTime += time.fixedDeltaTime;
        physics.Step();
        scene.RunFixedUpdate();
        ++steps;
    }
    // With the same steps, a 1 s stall runs ten of them (0.2 s) and drops the other 0.8 s.
    if (steps == 10) time.fixedAccumulator = 0;  // a long stall must not snowball

    scene.RunUpdate();
    // Routines get both clocks, delayed calls only game time, which stands still at a time scale
    // of 0.
    scene.RunRoutines(time.time, time.unscaledTime);
    scene.RunInvokes(time.time);
    scene.RunLateUpdate();
    scene.EndOfFrame();
    settings.Flush();
    audio.device().Tick(dt);
    ++time.frameCount;
}

// ---- Time ----
float Time::deltaTime() {
    return Engine::Get().time.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Engine::Get().time.unscaledDeltaTime;
}
float Time::time() {
    return static_cast<float>(Engine::Get().time.time);
}
float Time::unscaledTime() {
    return static_cast<float>(Engine::Get().time.unscaledTime);
}
float Time::timeScale() {
    return Engine::Get().time.timeScale;
}
void Time::SetTimeScale(float scale) {
    // The negated test also refuses NaN, for which the comparison is false. A scale of 0 is
    // allowed: Update still runs, with a deltaTime of 0.
    if (!(scale >= 0) || std::isinf(scale)) {
        Log::Error("Time scale must be a number of 0 or more, not " + std::to_string(scale));
        return;
    }
    Engine::Get().time.timeScale = scale;
}
int Time::frameCount() {
    return Engine::Get().time.frameCount;
}
float Time::fixedDeltaTime() {
    return Engine::Get().time.fixedDeltaTime;
}

// ---- Application and Screen ----
void Application::Quit() {
    // Only raises a flag; the current frame runs on to its end.
    Engine::Get().app.quitRequested = true;
}
bool Application::quitRequested() {
    return Engine::Get().app.quitRequested;
}
bool Application::isQuitting() {
    return Engine::Get().app.isQuitting;
}
void Application::OpenURL(const std::string& url) {
    if (auto& links = Engine::Get().app.links)
        links->Open(url);
    else
        Log::Info("Would open " + url);
}

// Works byte by byte, so a UTF-8 "é" becomes "%C3%A9" and a space "%20". The bytes are unsigned
// because a negative one would break both isalnum and the index into `hex`.
std::string Application::EscapeURL(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

void Application::NotifyPause() {
    // The callbacks run before the flush, so settings they change are committed with it.
    for (auto& fn : Engine::Get().app.onPause) fn();
    Engine::Get().settings.Flush();
}

int Screen::width() {
    return Engine::Get().app.screenWidth;
}
int Screen::height() {
    return Engine::Get().app.screenHeight;
}
Image Screen::Capture() {
    auto& capture = Engine::Get().app.captureFrame;
    return capture ? capture() : Image{};
}

// ---- Input ----
void InputState::BeginFrame(const InputFrame& frame) {
    touches.clear();
    for (const TouchPoint& p : frame.touches) {
        Touch t;
        t.fingerId = p.fingerId;
        t.position = {p.x, p.y};
        t.phase = p.phase;
        size_t slot = static_cast<size_t>(p.fingerId);
        if (p.fingerId >= 0 && slot < lastTouchPositions.size()) {
            // A finger last seen at (100, 200) and now at (110, 195) gets (10, -5). A new touch
            // gets zero, since its slot may still hold where an earlier touch with that id ended.
            t.deltaPosition =
                p.phase == TouchPhase::Began ? Vector2{} : t.position - lastTouchPositions[slot];
            lastTouchPositions[slot] = t.position;
        }
        touches.push_back(t);
    }
    if (frame.mousePresent) mousePosition = {frame.mouseX, frame.mouseY};
    for (int b = 0; b < 3; ++b) {
        mouseDown[b] = frame.mouseDown[b];
        mouseUp[b] = frame.mouseUp[b];
        // A press counts as held for its frame even if the button was released again within it.
        mouseHeld[b] = frame.mouseHeld[b] || frame.mouseDown[b];
    }
    keysDown = frame.keysDown;
}

int Input::touchCount() {
    return static_cast<int>(Engine::Get().input.touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& t = Engine::Get().input.touches;
    if (index < 0 || index >= static_cast<int>(t.size())) {
        Log::Error("Input.GetTouch: index " + std::to_string(index) + " out of bounds");
        Touch none;
        none.phase = TouchPhase::Canceled;
        return none;
    }
    return t[index];
}

bool Input::GetKeyDown(const std::string& key) {
    for (const auto& k : Engine::Get().input.keysDown)
        if (k == key) return true;
    return false;
}

bool Input::GetMouseButtonDown(int b) {
    return b >= 0 && b < 3 && Engine::Get().input.mouseDown[b];
}
bool Input::GetMouseButton(int b) {
    return b >= 0 && b < 3 && Engine::Get().input.mouseHeld[b];
}
bool Input::GetMouseButtonUp(int b) {
    return b >= 0 && b < 3 && Engine::Get().input.mouseUp[b];
}
Vector2 Input::mousePosition() {
    return Engine::Get().input.mousePosition;
}

}  // namespace zd
