#pragma once
// Puts the painter's hit area exactly on the studio's nail widget: the painter's mesh collider
// becomes a quad over the widget's rectangle on screen, with texture coordinates 0 to 1 across it,
// so a touch paints the canvas pixel under the finger and a touch beside the nail paints nothing.
// Sits on the painter's object (whose Daubix has createCanvasMesh off); refitted every frame, so the
// area follows the nail wherever the layout puts it.
#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_widget.h"

namespace zd {

class NailPaintArea : public Component {
    ZD_COMPONENT("NailPaintArea")
  public:
    /// The widget that shows the canvas.
    Ref<UIWidget> nail;

    /// Rebuilds the quad over the nail now (nothing without a nail, with an error line once).
    void Fit();

    static void Describe(TypeBuilder<NailPaintArea>& t) {
        t.Field("nail", &NailPaintArea::nail).Method("Fit", &NailPaintArea::Fit);
    }

  protected:
    void Awake() override;
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

  private:
    bool warned_ = false;
};

}  // namespace zd
