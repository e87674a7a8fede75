/*
 * Switches the target's active state, with NeedObject as the gate both ways: if it returns false,
 * nothing changes.
 */
#include "game/screens/show_object.h"

#include "game/core/scene_need.h"

namespace zd {

void ShowObject::Show() {
    if (NeedObject(target.get(), "ShowObject.Show", "target")) target->SetActive(true);
}

void ShowObject::Hide() {
    if (NeedObject(target.get(), "ShowObject.Hide", "target")) target->SetActive(false);
}

}  // namespace zd
