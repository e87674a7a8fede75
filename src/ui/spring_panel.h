#pragma once
// A spring move of an object's local position towards a target: each frame of game time the
// object covers the share 1 - e^(-strength * dt) of the way left, and it lands on the target (and
// stops, disabling itself) once within 0.01 units. On a panel's object the panel's clip window is
// kept in place on screen while its content moves. A time scale of 0 holds it.
#include <functional>

#include "engine/component.h"
#include "engine/math.h"

namespace zd {

class GameObject;

class SpringPanel : public Component {
    ZD_COMPONENT("SpringPanel")
  public:
    Vector3 target;
    float strength = 10;
    /// Code to run once the target is reached.
    std::function<void()> onFinished;

    static void Describe(TypeBuilder<SpringPanel>& t);

    /// Starts (or retargets) a spring move of `panelObject` towards local position `target`, adding
    /// the component when missing. Returns it; null for a null object (with an error line).
    static SpringPanel* Begin(GameObject* panelObject, Vector3 target, float strength);
    /// Stops a running spring move on the object, leaving it where it is.
    static void Stop(GameObject* panelObject);

  protected:
    void Update() override;
};

}  // namespace zd
