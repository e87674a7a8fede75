/*
 * Gives a renderer its own material copy with a chosen draw order and shows that material's main
 * texture on a UI widget. Start finds the renderer, makes the copy and shows it;
 * ReassignNailTexture finds the renderer again and repeats only the showing. OnDestroy lets go of
 * the copy.
 */
#include "game/screens/set_render_queue.h"

#include <string>

#include "engine/game_object.h"
#include "game/paint/nail_widget.h"
#include "platform/log.h"
#include "ui/particle_system.h"

namespace zd {

void SetRenderQueue::Describe(TypeBuilder<SetRenderQueue>& t) {
    t.Field("renderQueue", &SetRenderQueue::renderQueue)
        .Field("nailTex", &SetRenderQueue::nailTex)
        .Method("ReassignNailTexture", &SetRenderQueue::ReassignNailTexture);
}

Renderer* SetRenderQueue::FindRenderer(const GameObject& o, bool particleFallback) {
    // A Renderer on the object itself wins, even when the particle fallback is allowed.
    if (Renderer* r = o.GetComponent<Renderer>()) return r;
    if (!particleFallback) return nullptr;
    const auto* particles = o.GetComponent<ParticleSystem>();
    return particles ? particles->renderer() : nullptr;
}

MaterialPtr SetRenderQueue::GiveOwnMaterial(Renderer& r, int32_t queue) {
    if (!r.sharedMaterial()) {
        Log::Error("Render queue: the renderer on '" + r.name() + "' has no material to copy");
        return nullptr;
    }
    // The queue is set on the copy before the renderer gets it, so the shared material keeps its
    // own draw order.
    auto copy = std::make_shared<Material>(*r.sharedMaterial());
    copy->SetRenderQueue(queue);
    r.material = copy;
    return copy;
}

void SetRenderQueue::ReleaseOwnMaterial(MaterialPtr& copy, Renderer* r) {
    if (!copy) return;
    // Cleared only while the renderer still uses this very copy; a material assigned since then
    // stays in place.
    if (r && r->material == copy) r->material = nullptr;
    copy.reset();
}

void SetRenderQueue::Start() {
    Renderer* r = FindRenderer(*gameObject(), true);
    ren = Ref<Renderer>(r);
    if (r) mMat = GiveOwnMaterial(*r, renderQueue);
    ShowOnWidget("start");
}

void SetRenderQueue::ReassignNailTexture() {
    // Unlike Start, this skips the particle fallback, so an object with only a particle system
    // ends up with a null renderer and the error below.
    ren = Ref<Renderer>(FindRenderer(*gameObject(), false));
    ShowOnWidget("ReassignNailTexture");
}

void SetRenderQueue::ShowOnWidget(const char* step) {
    UITexture* widget = nailTex.get();
    if (!widget) {
        Log::Error(std::string("SetRenderQueue.") + step + ": nailTex is not set on '" + name() + "'");
        return;
    }
    Renderer* r = ren.get();
    const Material* material = r ? r->material.get() : nullptr;
    // Called before the null check, so a missing material is passed on to the widget as well.
    paint::ShowMainTexture(*widget, material);
    if (!material)
        Log::Error(std::string("SetRenderQueue.") + step + ": '" + name() +
                   "' has no renderer with a material; nailTex stays empty");
}

void SetRenderQueue::OnDestroy() {
    ReleaseOwnMaterial(mMat, ren.get());
}

}  // namespace zd
