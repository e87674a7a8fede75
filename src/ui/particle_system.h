#pragma once
// A small particle emitter for sparkles, drawn by the draw walker like a widget of its panel (at its
// depth, with its colour and alpha multiplying every particle). Particles live in the emitter's
// local space (UI units) and run on game time, so a time scale of 0 freezes them.
//
// Play() starts emitting: `burstCount` particles at once, then `emissionRate` per second, for
// `duration` seconds (0: until Stop()). Stop() ends the emission and lets live particles finish;
// isPlaying stays true until the last one dies. Emit(n) adds n particles now, playing or not.
// Each particle starts at the emitter with `startSpeed` in a direction within `spread` degrees
// around `direction` (degrees, 0 = +x, 90 = up), falls with `gravity`, and goes from `startSize`
// and `startColor` to `endSize` and `endColor` over `lifetime` seconds. The random choices come
// from a generator seeded with `seed` at the first emission, so runs repeat exactly.
//
// The picture is `texture`, else the main texture of the material on the object's
// ParticleSystemRenderer (made with the emitter when missing); without either nothing is drawn.
// The renderer exists so draw-order helpers can give the effect its own material copy; its render
// queue does not move the particles, which always draw in their panel.
#include <cstdint>
#include <vector>

#include "engine/mesh.h"
#include "engine/texture.h"
#include "ui/ui_widget.h"

namespace zd {

class ParticleSystemRenderer : public Renderer {
    ZD_COMPONENT("ParticleSystemRenderer")
  public:
    static void Describe(TypeBuilder<ParticleSystemRenderer>& t);
};

class ParticleSystem : public UIWidget {
    ZD_COMPONENT("ParticleSystem")
  public:
    TexturePtr texture;
    bool playOnAwake = false;
    float duration = 0;
    float emissionRate = 10;
    int burstCount = 0;
    float lifetime = 1;
    float startSpeed = 100;
    float direction = 90;
    float spread = 360;
    float startSize = 20;
    float endSize = 20;
    Color startColor = Color::white();
    Color endColor{1, 1, 1, 0};
    Vector2 gravity;
    int maxParticles = 200;
    uint32_t seed = 1;

    static void Describe(TypeBuilder<ParticleSystem>& t);

    void Play();
    void Stop();
    /// Adds `count` particles now (up to maxParticles alive); negative counts add none.
    void Emit(int count);
    /// Removes every live particle at once.
    void Clear();

    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }

    /// The renderer whose material the effect may use (null before the component wakes).
    ParticleSystemRenderer* renderer() const;

    TexturePtr picture() const override;
    void Draw(DrawList& list, const UIDrawContext& ctx) override;

    struct Particle {
        Vector2 position;
        Vector2 velocity;
        float age = 0;
    };
    const std::vector<Particle>& particles() const { return particles_; }

  protected:
    void OnWidgetAwake() override;
    void Update() override;

  private:
    float Random01();

    std::vector<Particle> particles_;
    bool emitting_ = false;
    float emittedFor_ = 0;
    float emitDebt_ = 0;
    uint64_t rng_ = 0;
    bool seeded_ = false;
};

}  // namespace zd
