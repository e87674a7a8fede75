/*
 * Fills the shared type registry with the studio's component classes: its panels, the nail's paint
 * area, the decoration tools, the two reset popups and the capture components.
 */
#include "game/screens/studio_types.h"

#include "engine/type_registry.h"
#include "game/photo/capture_gallery_screenshot.h"
#include "game/photo/capture_screen_shot.h"
#include "game/screens/apply_contration.h"
#include "game/screens/apply_expand.h"
#include "game/screens/apply_left_rotation.h"
#include "game/screens/apply_right_rotation.h"
#include "game/screens/decoration_drag.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/nail_paint_area.h"
#include "game/screens/reset_finger_confirmation_popup.h"
#include "game/screens/reset_hand_confirmation_popup.h"

namespace zd {

// A new studio component needs its header above and its own Add line here.
void RegisterStudioTypes() {
    auto& r = TypeRegistry::Get();
    r.Add<HandDecorationPanel>();
    r.Add<IsolatedFingerPanel>();
    r.Add<NailPaintArea>();
    r.Add<DecorationDrag>();
    // Spelled as the class is declared, so a search for the usual spelling will miss it.
    r.Add<ApplyContration>();
    r.Add<ApplyExpand>();
    r.Add<ApplyLeftRotation>();
    r.Add<ApplyRightRotation>();
    r.Add<ResetFingerConfirmationPopup>();
    r.Add<ResetHandConfirmationPopup>();
    r.Add<CaptureScreenShot>();
    r.Add<CaptureGalleryScreenshot>();
}

}  // namespace zd
