#include "game/game_types.h"

#include "engine/type_registry.h"
#include "game/catalog/pending_unlock.h"
#include "game/catalog/player.h"
#include "game/core/base_panel.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/paint/daubix.h"
#include "game/screens/bounce_play_anim.h"
#include "game/screens/item_list.h"
#include "game/screens/my_scroll_view.h"
#include "game/screens/popups_bounce_animaion.h"
#include "game/screens/set_render_queue.h"
#include "game/screens/set_render_queue_particles.h"
#include "tween/tween_types.h"
#include "ui/ui_types.h"

namespace zd {

// The game layer's one list of component types; the layers below keep theirs.
void RegisterGameTypes() {
    RegisterUiTypes();
    RegisterTweenTypes();
    auto& r = TypeRegistry::Get();
    // core
    r.Add<GameManager>();
    r.Add<GameNavigationController>();
    r.Add<BasePanel>();
    r.Add<SoundManager>();
    // catalog
    r.Add<Player>();
    r.Add<PendingUnlock>();
    // paint
    r.Add<Daubix>();
    // screens
    r.Add<ItemList>();
    r.Add<MyScrollView>();
    r.Add<PopupsBounceAnimaion>();
    r.Add<BouncePlayAnim>();
    r.Add<SetRenderQueue>();
    r.Add<SetRenderQueueParticles>();
}

}  // namespace zd
