#include "game/game_types.h"

#include "engine/type_registry.h"
#include "game/ads/ads_types.h"
#include "game/catalog/pending_unlock.h"
#include "game/catalog/player.h"
#include "game/core/base_panel.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_fx_types.h"
#include "game/paint/daubix.h"
#include "game/screens/item_list.h"
#include "game/screens/my_scroll_view.h"
#include "tween/tween_types.h"
#include "ui/ui_types.h"

namespace zd {

void RegisterGameTypes() {
    RegisterUiTypes();
    RegisterTweenTypes();
    RegisterSoundAndFxTypes();
    RegisterMyScrollView();
    auto& r = TypeRegistry::Get();
    r.Add<GameManager>();
    r.Add<GameNavigationController>();
    r.Add<BasePanel>();
    r.Add<Player>();
    r.Add<PendingUnlock>();
    r.Add<Daubix>();
    r.Add<ItemList>();
    RegisterAdsAndOutreachTypes();
}

}  // namespace zd
