/*
 * Simulates a particle effect and draws it as tinted images. Play starts emission and fires the
 * burst, Update ages, moves and drops particles and then emits new ones, and Draw adds one image
 * command per visible particle. Burst and steady emission both go through Emit, which enforces
 * maxParticles.
 */
#include "ui/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/time.h"
#include "engine/type_registry.h"
#include "tween/tween_math.h"

namespace zd {

void ParticleSystemRenderer::Describe(TypeBuilder<ParticleSystemRenderer>& t) {
    t.Field("material", &ParticleSystemRenderer::material)
        .Field("sortingOrder", &ParticleSystemRenderer::sortingOrder);
}

void ParticleSystem::Describe(TypeBuilder<ParticleSystem>& t) {
    DescribeWidget(t);
    t.Field("texture", &ParticleSystem::texture)
        .Field("playOnAwake", &ParticleSystem::playOnAwake)
        .Field("duration", &ParticleSystem::duration)
        .Field("emissionRate", &ParticleSystem::emissionRate)
        .Field("burstCount", &ParticleSystem::burstCount)
        .Field("lifetime", &ParticleSystem::lifetime)
        .Field("startSpeed", &ParticleSystem::startSpeed)
        .Field("direction", &ParticleSystem::direction)
        .Field("spread", &ParticleSystem::spread)
        .Field("startSize", &ParticleSystem::startSize)
        .Field("endSize", &ParticleSystem::endSize)
        .Field("startColor", &ParticleSystem::startColor)
        .Field("endColor", &ParticleSystem::endColor)
        .Field("gravity", &ParticleSystem::gravity)
        .Field("maxParticles", &ParticleSystem::maxParticles)
        .Field("seed", &ParticleSystem::seed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Stop", &ParticleSystem::Stop)
        .Method("Emit", &ParticleSystem::Emit)
        .Method("Clear", &ParticleSystem::Clear);
}

void ParticleSystem::OnWidgetAwake() {
    if (!GetComponent<ParticleSystemRenderer>()) gameObject()->AddComponent<ParticleSystemRenderer>();
    if (playOnAwake) Play();
}

ParticleSystemRenderer* ParticleSystem::renderer() const {
    return GetComponent<ParticleSystemRenderer>();
}

float ParticleSystem::Random01() {
    // Seeding waits for the first draw, so `seed` can be set until then. Play and Clear do not
    // restart the sequence.
    if (!seeded_) {
        seeded_ = true;
        rng_ = seed;
    }
    // splitmix64: small, fast and the same on every platform.
    uint64_t z = (rng_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 24 bits fit a float exactly, so the result stays below 1 and never rounds up to it.
    return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Play() {
    emitting_ = true;
    emittedFor_ = 0;
    emitDebt_ = 0;
    Emit(burstCount);
}

void ParticleSystem::Stop() {
    emitting_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    // With maxParticles 100 and 95 alive, a request for 10 adds 5. The rest are dropped, not kept
    // for later.
    const int room = std::max(0, maxParticles - static_cast<int>(particles_.size()));
    count = std::min(std::max(0, count), room);
    constexpr float kRad = 3.14159265358979f / 180.0f;
    for (int i = 0; i < count; ++i) {
        // The spread is centred on `direction`: 90 with a spread of 30 gives angles between 75 and
        // 105 degrees.
        const float angle = (direction + (Random01() - 0.5f) * spread) * kRad;
        particles_.push_back({{}, {std::cos(angle) * startSpeed, std::sin(angle) * startSpeed}, 0});
    }
}

void ParticleSystem::Update() {
    const float dt = Time::deltaTime();
    if (!(dt > 0)) return;
    const float life = lifetime > 0 ? lifetime : 0;
    // Age and move; the dead are removed keeping the order (oldest first).
    size_t kept = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        if (p.age >= life) continue;
        p.velocity = p.velocity + gravity * dt;
        p.position = p.position + p.velocity * dt;
        // `kept` never passes the particle being read, so compacting in place overwrites nothing
        // still needed.
        particles_[kept++] = p;
    }
    particles_.resize(kept);
    if (!emitting_) return;
    float emitTime = dt;
    // The last frame emits only for the time left: with duration 1, 0.9 already run and dt 0.25,
    // emitTime is 0.1. The small margin absorbs float drift. With a duration of 0 or less,
    // emission runs until Stop.
    if (duration > 0 && emittedFor_ + dt + 1e-5f >= duration) {
        emitTime = std::max(0.0f, duration - emittedFor_);
        emitting_ = false;
    }
    emittedFor_ += dt;
    emitDebt_ += std::max(0.0f, emissionRate) * emitTime;
    // Whole particles are emitted and the fraction is carried over: 10 per second at dt 0.25 gives
    // 2.5, so 2 now and 3 on the next frame.
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
}

TexturePtr ParticleSystem::picture() const {
    if (texture) return texture;
    const ParticleSystemRenderer* r = renderer();
    return r && r->material ? r->material->mainTexture() : nullptr;
}

void ParticleSystem::Draw(DrawList& list, const UIDrawContext& ctx) {
    if (particles_.empty()) return;
    const TexturePtr pic = picture();
    if (!pic || pic->width() <= 0 || pic->height() <= 0) return;
    // Particles just emitted can be drawn before an Update removes them, so a lifetime of 0 still
    // needs a usable divisor.
    const float life = lifetime > 0 ? lifetime : 1;
    // The rect below has y negated and this flip negates it back: position.y 10 with size 4 gives
    // a rect from -12 to -8, which lands on 8 to 12.
    const Affine flip = ctx.toFrame * Affine::Scale(1, -1);
    for (const Particle& p : particles_) {
        const float t = std::clamp(p.age / life, 0.0f, 1.0f);
        const float size = startSize + (endSize - startSize) * t;
        const Color c = TweenLerp(startColor, endColor, t);
        const float a = ctx.alpha * c.a;
        if (!(size > 0) || !(a > 0)) continue;
        ImageCommand cmd;
        cmd.texture = pic;
        cmd.rect = {p.position.x - size / 2, -p.position.y - size / 2, size, size};
        cmd.transform = flip;
        cmd.tint = {c.r * color.r, c.g * color.g, c.b * color.b, 1};
        cmd.alpha = a;
        list.Add(std::move(cmd));
    }
}

}  // namespace zd
