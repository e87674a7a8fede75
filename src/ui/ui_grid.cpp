/*
 * Places the children of its object in a grid by writing their local positions. GetChildList picks
 * and orders the children, and Reposition turns each index into a column and a row. Update only
 * reacts to repositionNow, so a child added or hidden later needs that flag or a direct Reposition
 * call.
 */
#include "ui/ui_grid.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/transform.h"
#include "engine/type_registry.h"

namespace zd {

void UIGrid::Describe(TypeBuilder<UIGrid>& t) {
    t.Field("arrangement", &UIGrid::arrangement)
        .Field("sorting", &UIGrid::sorting)
        .Size("cellWidth", &UIGrid::cellWidth)
        .Size("cellHeight", &UIGrid::cellHeight)
        .Field("maxPerLine", &UIGrid::maxPerLine)
        .Field("hideInactive", &UIGrid::hideInactive)
        .Field("repositionNow", &UIGrid::repositionNow)
        .Method("Reposition", &UIGrid::Reposition);
}

std::vector<Transform*> UIGrid::GetChildList() const {
    std::vector<Transform*> list;
    for (Transform* child : transform()->children())
        if (!child->IsDestroyed() && (!hideInactive || child->gameObject()->activeSelf()))
            list.push_back(child);
    // Stable, so children with equal names keep their hierarchy order.
    if (sorting == Sorting::Alphabetic)
        std::stable_sort(list.begin(), list.end(),
                         [](const Transform* a, const Transform* b) { return a->name() < b->name(); });
    return list;
}

void UIGrid::Reposition() {
    // Cleared first, so onReposition can set it again to ask for another layout.
    repositionNow = false;
    const std::vector<Transform*> list = GetChildList();
    // One more than the count keeps every index on the first line.
    const int perLine = maxPerLine > 0 ? maxPerLine : static_cast<int>(list.size()) + 1;
    for (size_t i = 0; i < list.size(); ++i) {
        // With maxPerLine 3, index 5 gives along 2 and across 1: at 200 x 200 cells that is (400,
        // -200) when Horizontal and (200, -400) when Vertical.
        const int along = static_cast<int>(i) % perLine, across = static_cast<int>(i) / perLine;
        const int col = arrangement == Arrangement::Horizontal ? along : across;
        const int row = arrangement == Arrangement::Horizontal ? across : along;
        Vector3& p = list[i]->localPosition;
        p = {cellWidth * static_cast<float>(col), -cellHeight * static_cast<float>(row), p.z};
    }
    if (onReposition) onReposition();
}

void UIGrid::Start() {
    Reposition();
}

void UIGrid::Update() {
    if (repositionNow) Reposition();
}

}  // namespace zd
