/*
 * Gives other screens one shared sparkle, reached through Instance. EmitTheParticles starts sound
 * and particles together and schedules StopEmittingParticles, which ends both.
 */
#include "game/screens/emit_shine_particles.h"

#include "engine/audio.h"
#include "engine/scene.h"
#include "game/core/scene_need.h"
#include "ui/particle_system.h"

namespace zd {

Ref<EmitShineParticles> EmitShineParticles::instance;

void EmitShineParticles::Describe(TypeBuilder<EmitShineParticles>& t) {
    t.Method("EmitTheParticles", &EmitShineParticles::EmitTheParticles)
        .Method("StopEmittingParticles", &EmitShineParticles::StopEmittingParticles);
}

EmitShineParticles* EmitShineParticles::Instance() {
    if (!instance)
        instance = Ref<EmitShineParticles>(Scene::Current().FindObjectOfType<EmitShineParticles>());
    return instance.get();
}

void EmitShineParticles::EmitTheParticles() {
    auto* source =
        NeedComponent<AudioSource>(gameObject(), "EmitShineParticles.EmitTheParticles", "its object");
    // The sound source is required: without it there are no particles either and no stop is
    // scheduled. The particle system is optional.
    if (!source) return;
    source->Play();
    if (auto* sparkle = gameObject()->GetComponentInChildren<ParticleSystem>()) sparkle->Play();
    Invoke("StopEmittingParticles", kSeconds);
}

void EmitShineParticles::StopEmittingParticles() {
    // Looks both up again rather than keeping pointers from the start, so a component removed in
    // the meantime is simply skipped.
    if (auto* source = gameObject()->GetComponent<AudioSource>()) source->Stop();
    if (auto* sparkle = gameObject()->GetComponentInChildren<ParticleSystem>()) sparkle->Stop();
}

}  // namespace zd
