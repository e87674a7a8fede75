/*
 * Probes append "label.Event" strings to one shared list, so a test can compare the exact order of
 * calls across several objects. A test calls ResetEngine first, builds its objects, advances them
 * with RunFrames and then reads the list, clearing it between phases when only the later calls
 * matter.
 */
#pragma once
// A component that records its lifecycle calls and the calls it receives by name, for tests.
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd::test {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class Probe : public Component {
    ZD_COMPONENT("Probe")
  public:
    // Read at the moment of each call, so anything recorded before a test sets its own label
    // appears under "p".
    std::string label = "p";
    Ref<GameObject> other;
    Ref<Probe> peer;
    int count = 0;
    std::vector<MethodCall> handlers;
    std::string sprite;
    TexturePtr picture;

    void Ping() { Calls().push_back(label + ".Ping"); }
    void Take(int v) { Calls().push_back(label + ".Take(" + std::to_string(v) + ")"); }
    void Tick() {
        ++count;
        Calls().push_back(label + ".Tick");
    }
    static void Describe(TypeBuilder<Probe>& t) {
        t.Field("label", &Probe::label)
            .Field("other", &Probe::other)
            .Field("peer", &Probe::peer)
            .Field("count", &Probe::count)
            .Field("handlers", &Probe::handlers)
            .Picture("sprite", &Probe::sprite)
            .Field("picture", &Probe::picture)
            .Method("Ping", &Probe::Ping)
            .Method("Take", &Probe::Take)
            .Method("Tick", &Probe::Tick);
    }

  protected:
    void Awake() override { Calls().push_back(label + ".Awake"); }
    void OnEnable() override { Calls().push_back(label + ".OnEnable"); }
    void Start() override { Calls().push_back(label + ".Start"); }
    void Update() override { Calls().push_back(label + ".Update"); }
    void OnDisable() override { Calls().push_back(label + ".OnDisable"); }
    void OnDestroy() override { Calls().push_back(label + ".OnDestroy"); }
};

/// Resets the engine and the call record; registers the probe.
inline void ResetEngine() {
    Log::SetStderr(false);
    Engine::Get().Reset();
    Log::Clear();
    TypeRegistry::Get().Add<Probe>();
    // Cleared last, so that nothing recorded while the old scene is torn down reaches the next
    // test.
    Calls().clear();
}

// Time advances only by dt per call, so results do not depend on the machine's speed.
inline void RunFrames(int n, float dt = 1.0f / 60) {
    for (int i = 0; i < n; ++i) Engine::Get().Frame(dt, InputFrame{});
}

}  // namespace zd::test
