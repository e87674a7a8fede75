#pragma once
// The draw-order change of SetRenderQueue for particle effects: before its first frame the object's
// renderer (or its particle system's renderer) gets a private copy of its material with
// `renderQueue` as its draw order. An object with neither is left alone.
#include <cstdint>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"

namespace zd {

class SetRenderQueueParticles : public Component {
    ZD_COMPONENT("SetRenderQueueParticles")
  public:
    int32_t renderQueue = 3000;

    /// The material copy made at start (null before, or when there was no renderer).
    const MaterialPtr& materialCopy() const { return mMat; }

    static void Describe(TypeBuilder<SetRenderQueueParticles>& t);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    MaterialPtr mMat;
    Ref<Renderer> ren;
};

}  // namespace zd
