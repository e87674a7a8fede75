#pragma once
// Puts a renderer's drawing among the UI layers: before its first frame the object gets a private copy
// of its renderer's material with `renderQueue` as its draw order (higher draws later), leaving the
// shared material and every other object that uses it alone. The copy's main texture is then shown
// on `nailTex`, which is how a renderer's texture (the painter's canvas) appears in the UI: the
// widget holds the texture object itself, so later uploads show without further calls.
#include <cstdint>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/type_registry.h"
#include "ui/ui_texture.h"

namespace zd {

class SetRenderQueue : public Component {
    ZD_COMPONENT("SetRenderQueue")
  public:
    int32_t renderQueue = 3000;
    Ref<UITexture> nailTex;

    /// Shows the main texture of this object's renderer's current material on `nailTex` again.
    /// Without a renderer (or its material) or without `nailTex` it logs an error and stops there.
    void ReassignNailTexture();

    /// The material copy made at start (null before, or when the object had no renderer).
    const MaterialPtr& materialCopy() const { return mMat; }

    static void Describe(TypeBuilder<SetRenderQueue>& t);

    // Shared with SetRenderQueueParticles.
    /// The object's renderer; with `particleFallback`, else its particle system's renderer; or null.
    static Renderer* FindRenderer(const GameObject& o, bool particleFallback);
    /// Gives `ren` a new copy of its shared material with the render queue set, and returns it. A
    /// renderer with no material gets none (the caller's log says so).
    static MaterialPtr GiveOwnMaterial(Renderer& ren, int32_t queue);
    /// Lets go of a copy made by GiveOwnMaterial: a renderer still using it draws nothing after.
    static void ReleaseOwnMaterial(MaterialPtr& copy, Renderer* ren);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void ShowOnWidget(const char* step);

    MaterialPtr mMat;
    Ref<Renderer> ren;
};

}  // namespace zd
