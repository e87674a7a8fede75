/*
 * Decides each frame whether the selected decoration belongs to the nail being edited, and makes
 * the tools and the frame match. EditedSelection gives the answer; LateUpdate applies it, then
 * fits the frame to the decoration.
 */
#include "game/screens/decoration_tools.h"

#include <algorithm>

#include "game/screens/selected_decoration.h"
#include "ui/ui_widget.h"

namespace zd {

void DecorationTools::Describe(TypeBuilder<DecorationTools>& t) {
    t.Field("tools", &DecorationTools::tools)
        .Field("mark", &DecorationTools::mark)
        .Field("container", &DecorationTools::container);
}

GameObject* DecorationTools::EditedSelection() const {
    GameObject* selected = SelectedDecoration();
    const GameObject* holder = container.get();
    if (!selected || !holder || selected->IsDestroyed() || !selected->activeInHierarchy()) return nullptr;
    // The walk starts at the parent, so the holder itself does not count, while a decoration at
    // any depth below it does.
    for (const Transform* t = selected->transform()->parent(); t; t = t->parent())
        if (t->gameObject() == holder) return selected;
    return nullptr;
}

void DecorationTools::LateUpdate() {
    GameObject* selected = EditedSelection();
    for (const auto& tool : tools)
        if (GameObject* g = tool.get(); g && g->activeSelf() != (selected != nullptr))
            g->SetActive(selected != nullptr);
    GameObject* frame = mark.get();
    if (!frame) return;
    if (frame->activeSelf() != (selected != nullptr)) frame->SetActive(selected != nullptr);
    const UIWidget* picture = selected ? selected->GetComponent<UIWidget>() : nullptr;
    auto* outline = frame->GetComponent<UIWidget>();
    // picture is null when nothing is selected, so this return also guards the uses of selected
    // below.
    if (!picture || !outline) return;
    // Follows the decoration as it is dragged, grown and turned.
    frame->transform()->SetPosition(selected->transform()->position());
    frame->transform()->localEulerAngles = selected->transform()->localEulerAngles;
    // The frame is a square on the longer side: a 40 by 90 decoration gets 90 + 26 = 116 each way.
    const float side = std::max(picture->width(), picture->height()) + kMarkMargin;
    outline->SetDimensions(side, side);
}

}  // namespace zd
