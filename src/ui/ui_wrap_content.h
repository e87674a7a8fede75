#pragma once
// Recycles a long list's items: put on the object that holds the items, below a scroll view. The
// children are laid out `itemSize` apart along the scroll axis (x for horizontal lists, downwards
// for vertical ones) when the component is enabled; then, as the list moves, a child that falls
// more than half the row's length behind the window jumps to the other end, and `onInitializeItem`
// is told its new place so it can show that entry. `minIndex` < `maxIndex` limits the entries
// (index 0 is the first place; vertical lists count downwards); equal values mean no limit. With a
// limit the scroll view is held within bounds at the ends; without one it is never restricted.
// `cullContent` deactivates children outside the window (not one that a finger is holding).
#include <functional>
#include <vector>

#include "engine/component.h"

namespace zd {

class GameObject;
class Transform;
class UIScrollView;

class UIWrapContent : public Component {
    ZD_COMPONENT("UIWrapContent")
  public:
    float itemSize = 100;
    bool cullContent = true;
    int minIndex = 0;
    int maxIndex = 0;
    /// Place children by name (else in their current order along the scroll axis).
    bool sortAlphabetically = false;
    /// Code told when a child takes a place: the child, its position among the children and the
    /// entry index of its place.
    std::function<void(GameObject*, int wrapIndex, int realIndex)> onInitializeItem;

    static void Describe(TypeBuilder<UIWrapContent>& t);

    /// Re-collects the children, orders them, lays them out and wraps.
    void ResetLayout();
    /// Moves children that fell behind the window to the other end, and culls.
    void WrapContent();

  protected:
    void OnEnable() override { ResetLayout(); }
    void LateUpdate() override { WrapContent(); }

  private:
    bool Horizontal() const;
    void Place(Transform* child, int wrapIndex, int realIndex);

    Ref<UIScrollView> scrollView_;
    std::vector<Ref<Transform>> children_;
};

}  // namespace zd
