#include "game/core/sound_fx_types.h"

#include "engine/type_registry.h"
#include "game/core/sound_manager.h"
#include "game/screens/bounce_play_anim.h"
#include "game/screens/popups_bounce_animaion.h"
#include "game/screens/set_render_queue.h"
#include "game/screens/set_render_queue_particles.h"
#include "tween/tween_types.h"

namespace zd {

void RegisterSoundAndFxTypes() {
    // The grow-in and the button bounce run on the tween runner; registering twice is harmless.
    RegisterTweenTypes();
    auto& r = TypeRegistry::Get();
    r.Add<SoundManager>();
    r.Add<PopupsBounceAnimaion>();
    r.Add<BouncePlayAnim>();
    r.Add<SetRenderQueue>();
    r.Add<SetRenderQueueParticles>();
}

}  // namespace zd
