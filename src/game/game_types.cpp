#include "game/game_types.h"

#include "engine/type_registry.h"
#include "game/ads/ads_types.h"
#include "game/catalog/pending_unlock.h"
#include "game/catalog/player.h"
#include "game/core/base_buttons_menu.h"
#include "game/core/base_panel.h"
#include "game/core/collider_off.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/menu_scripts.h"
#include "game/core/more_game_scripts.h"
#include "game/core/setting.h"
#include "game/core/sound_manager.h"
#include "game/paint/daubix.h"
#include "game/screens/apply_washing_material.h"
#include "game/screens/bounce_play_anim.h"
#include "game/screens/character_tap_screen.h"
#include "game/screens/emit_shine_particles.h"
#include "game/screens/hand_wash_panel.h"
#include "game/screens/item_list.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/my_scroll_view.h"
#include "game/screens/popups_bounce_animaion.h"
#include "game/screens/selection_screen_panel.h"
#include "game/screens/set_render_queue.h"
#include "game/screens/set_render_queue_particles.h"
#include "game/screens/show_object.h"
#include "game/screens/studio_types.h"
#include "game/screens/tool_follow_finger.h"
#include "tween/tween_types.h"
#include "ui/ui_types.h"

namespace zd {

// The game layer's one list of component types; the layers below keep theirs.
void RegisterGameTypes() {
    RegisterUiTypes();
    RegisterTweenTypes();
    RegisterStudioTypes();
    auto& r = TypeRegistry::Get();
    // core
    r.Add<GameManager>();
    r.Add<GameNavigationController>();
    r.Add<BasePanel>();
    r.Add<SoundManager>();
    r.Add<BaseButtonsMenu>();
    r.Add<Setting>();
    r.Add<MenuScripts>();
    r.Add<ColliderOff>();
    r.Add<MoreGameScripts>();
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
    r.Add<MainMenuPanel>();
    r.Add<SelectionScreenPanel>();
    r.Add<CharacterTapScreen>();
    r.Add<HandWashPanel>();
    r.Add<ApplyWashingMAterial>();
    r.Add<EmitShineParticles>();
    r.Add<ToolFollowFinger>();
    r.Add<ShowObject>();
    // adverts, rewards and outreach
    RegisterAdsAndOutreachTypes();
}

}  // namespace zd
