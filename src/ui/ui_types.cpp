/*
 * Enters the ui component types, one by one, in the shared type registry, which then knows them by
 * name.
 */
#include "ui/ui_types.h"

#include "engine/type_registry.h"
#include "ui/particle_system.h"
#include "ui/spring_panel.h"
#include "ui/tween_alpha.h"
#include "ui/tween_color.h"
#include "ui/tween_position.h"
#include "ui/tween_scale.h"
#include "ui/ui_button.h"
#include "ui/ui_center_on_child.h"
#include "ui/ui_drag_object.h"
#include "ui/ui_drag_scroll_view.h"
#include "ui/ui_event_system.h"
#include "ui/ui_event_trigger.h"
#include "ui/ui_grid.h"
#include "ui/ui_label.h"
#include "ui/ui_panel.h"
#include "ui/ui_root.h"
#include "ui/ui_scroll_view.h"
#include "ui/ui_sprite.h"
#include "ui/ui_texture.h"
#include "ui/ui_widget.h"
#include "ui/ui_wrap_content.h"

namespace zd {

// A new ui component type needs its own line here; until it is registered, scene files, cloning
// and messages cannot find it by name.
void RegisterUiTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<UIRoot>();
    r.Add<UIWidget>();
    r.Add<UITexture>();
    r.Add<UISprite>();
    r.Add<UILabel>();
    r.Add<UIPanel>();
    r.Add<UIEventSystem>();
    r.Add<UIButton>();
    r.Add<UIEventTrigger>();
    r.Add<UIGrid>();
    r.Add<UIScrollView>();
    r.Add<SpringPanel>();
    r.Add<UICenterOnChild>();
    r.Add<UIWrapContent>();
    r.Add<UIDragScrollView>();
    r.Add<UIDragObject>();
    // The tweens are listed singly because their base, UITweener, is abstract: OnSample is pure
    // virtual, so there is no plain tween to create.
    r.Add<TweenPosition>();
    r.Add<TweenScale>();
    r.Add<TweenAlpha>();
    r.Add<TweenColor>();
    r.Add<ParticleSystemRenderer>();
    r.Add<ParticleSystem>();
}

}  // namespace zd
