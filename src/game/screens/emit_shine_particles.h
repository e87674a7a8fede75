#pragma once
// The end-of-step sparkle: plays the sound source on its object for 1.5 s. A particle system on the
// object or below it, if the scene gives one, sparkles for the same time.
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class EmitShineParticles : public Component {
    ZD_COMPONENT("EmitShineParticles")
  public:
    static constexpr float kSeconds = 1.5f;

    static Ref<EmitShineParticles> instance;
    /// The stored instance, else the first live one in the scene (then stored); null if none.
    static EmitShineParticles* Instance();

    void EmitTheParticles();
    void StopEmittingParticles();

    static void Describe(TypeBuilder<EmitShineParticles>& t);

  protected:
    void Start() override { instance = Ref<EmitShineParticles>(this); }
};

}  // namespace zd
