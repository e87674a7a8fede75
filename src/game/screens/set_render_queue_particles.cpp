/*
 * Runs the material copy and its release through SetRenderQueue's static helpers, with no widget
 * involved.
 */
#include "game/screens/set_render_queue_particles.h"

#include "engine/game_object.h"
#include "game/screens/set_render_queue.h"

namespace zd {

void SetRenderQueueParticles::Describe(TypeBuilder<SetRenderQueueParticles>& t) {
    t.Field("renderQueue", &SetRenderQueueParticles::renderQueue);
}

void SetRenderQueueParticles::Start() {
    Renderer* r = SetRenderQueue::FindRenderer(*gameObject(), true);
    ren = Ref<Renderer>(r);
    if (r) mMat = SetRenderQueue::GiveOwnMaterial(*r, renderQueue);
}

void SetRenderQueueParticles::OnDestroy() {
    // Without a renderer at start mMat is still null, and the release then returns at once.
    SetRenderQueue::ReleaseOwnMaterial(mMat, ren.get());
}

}  // namespace zd
