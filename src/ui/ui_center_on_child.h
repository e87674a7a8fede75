#pragma once
// Put on the object whose children are a scroll view's items (usually the grid): when a drag of the
// list ends, and when the component is enabled, the list springs so that the active child nearest
// the centre of the panel's clip window sits at that centre (along the scroll view's allowed axes).
#include <functional>

#include "engine/component.h"
#include "engine/math.h"

namespace zd {

class GameObject;
class Transform;
class UIScrollView;

class UICenterOnChild : public Component {
    ZD_COMPONENT("UICenterOnChild")
  public:
    float springStrength = 8;
    /// Code to run each time a child is chosen, with that child's object.
    std::function<void(GameObject*)> onCenter;

    static void Describe(TypeBuilder<UICenterOnChild>& t);

    /// Springs to the child nearest the window's centre now.
    void Recenter();
    /// Springs so that `target` (any object inside the list) sits at the window's centre. A null
    /// target, or no scroll view above this object, does nothing (the latter with a warning).
    void CenterOn(Transform* target);
    /// The child chosen last (null before the first choice).
    GameObject* centeredObject() const;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    UIScrollView* FindScrollView();
    bool WindowCentre(Vector3& world);

    Ref<UIScrollView> scrollView_;
    Ref<GameObject> centered_;
    int dragHandle_ = 0;
};

}  // namespace zd
