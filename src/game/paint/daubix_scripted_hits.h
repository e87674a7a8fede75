#pragma once
// Scripted ray hits for driving the painter without a real canvas under the pointer: the replay
// tool, the tests and the benchmark say "this touch hits texture coordinate (u, v)" (or misses),
// and the engine's ray cast reports exactly that. Everything else, input routing included, runs as
// in the game.
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"
#include "engine/object.h"

namespace zd {

class ScriptedHits {
  public:
    /// Installs the ray-cast override on the engine; the destructor removes it. `camera` is the
    /// camera the painter casts through (its rays are matched back to the screen points handed out).
    explicit ScriptedHits(Camera* camera);
    ~ScriptedHits();
    ScriptedHits(const ScriptedHits&) = delete;
    ScriptedHits& operator=(const ScriptedHits&) = delete;

    /// Forgets this frame's hits (call before setting up the next frame's input).
    void Clear();
    /// A screen point for one pointer of this frame whose ray hits texture coordinate `uv`, or
    /// hits nothing when `uv` is empty. Each call gives a distinct point (up to 4096 per frame;
    /// later ones are logged and get the last point, which keeps its first hit).
    Vector2 Add(std::optional<Vector2> uv);

  private:
    struct Entry {
        Vector3 origin;
        std::optional<Vector2> uv;
    };
    bool Cast(const Ray& ray, RaycastHit& hit) const;

    Ref<Camera> camera_;
    std::vector<Entry> entries_;
};

}  // namespace zd
