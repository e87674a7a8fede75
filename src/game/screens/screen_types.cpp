/*
 * Fills the shared type registry with the component classes used before the studio, one Add for
 * each class.
 */
#include "game/screens/screen_types.h"

#include "engine/type_registry.h"
#include "game/core/base_buttons_menu.h"
#include "game/core/collider_off.h"
#include "game/core/menu_scripts.h"
#include "game/core/more_game_scripts.h"
#include "game/core/setting.h"
#include "game/screens/apply_washing_material.h"
#include "game/screens/character_tap_screen.h"
#include "game/screens/emit_shine_particles.h"
#include "game/screens/hand_wash_panel.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/selection_screen_panel.h"
#include "game/screens/show_object.h"
#include "game/screens/tool_follow_finger.h"
#include "ui/ui_event_trigger.h"

namespace zd {

// Add takes the class as a template argument, so a new component for these screens needs both its
// header above and a line here. UIEventTrigger is a UI class rather than a game one, yet it is
// registered here too.
void RegisterWayInTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<UIEventTrigger>();
    r.Add<BaseButtonsMenu>();
    r.Add<Setting>();
    r.Add<MenuScripts>();
    r.Add<ColliderOff>();
    r.Add<MoreGameScripts>();
    r.Add<MainMenuPanel>();
    r.Add<SelectionScreenPanel>();
    r.Add<CharacterTapScreen>();
    r.Add<HandWashPanel>();
    // The capital A inside the name is how the class is declared, so it has to stay.
    r.Add<ApplyWashingMAterial>();
    r.Add<EmitShineParticles>();
    r.Add<ToolFollowFinger>();
    r.Add<ShowObject>();
}

}  // namespace zd
