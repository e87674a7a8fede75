#pragma once
// The congratulations popup: the item just granted (from the pending unlock holder), shown for 5 s,
// then faded out in 1 s and closed.
#include "engine/object.h"
#include "game/core/base_panel.h"

namespace zd {

class UILabel;
class UITexture;

class CongratzPopup : public BasePanel {
    ZD_COMPONENT("CongratzPopup")
  public:
    Ref<UITexture> imageHolder;
    Ref<UILabel> imageName;

    void HidePopup();
    void PopPanel();

    static void Describe(TypeBuilder<CongratzPopup>& t);

  protected:
    void Start() override;
};

}  // namespace zd
