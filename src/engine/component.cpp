/*
 * Links components to their object and scene: messages go to the owning object, while delayed
 * calls and routines are handed to the current scene under this component's pointer. Enabling sets
 * the flag first, then has the scene run the matching lifecycle step if the object's state
 * permits. The type numbers that ComponentCast uses as table indexes also come from here.
 */
#include "engine/component.h"

#include <typeindex>
#include <unordered_map>

#include "engine/component_cast.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace zd {

Component::~Component() = default;

int component_cast_internal::TypeSlotOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, int> slots;
    // The size is read before the insertion, so the first class gets 0 and the next 1; a known
    // class keeps its number.
    return slots.try_emplace(type, static_cast<int>(slots.size())).first->second;
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::name() const {
    // Static because the caller receives a reference.
    static const std::string none;
    return gameObject_ ? gameObject_->name : none;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    Scene& s = Scene::Current();
    // This comes before the early return, so enabling on an inactive object still reaches the
    // start queue.
    if (on && !IsDestroyed()) s.QueueStart(this);
    // In these cases only the flag changes; no enable or disable step runs here.
    if (IsDestroyed() || !gameObject_ || gameObject_->isTemplate() || !gameObject_->activeInHierarchy() ||
        s.holdLifecycle_ > 0)
        return;
    if (on)
        s.CallAwakeEnable(this);
    else
        s.CallDisable(this);
}

void Component::SendMessage(const std::string& m, const Value& a) const {
    gameObject_->SendMessage(m, a);
}
void Component::SendMessageUpwards(const std::string& m, const Value& a) const {
    gameObject_->SendMessageUpwards(m, a);
}
void Component::BroadcastMessage(const std::string& m, const Value& a) const {
    gameObject_->BroadcastMessage(m, a);
}

void Component::Invoke(const std::string& method, float delay) {
    Scene::Current().AddInvoke(this, method, delay, 0, false);
}
void Component::InvokeRepeating(const std::string& method, float delay, float rate) {
    Scene::Current().AddInvoke(this, method, delay, rate, true);
}
void Component::CancelInvoke() {
    Scene::Current().CancelInvokes(this, nullptr);
}
void Component::CancelInvoke(const std::string& method) {
    Scene::Current().CancelInvokes(this, &method);
}
bool Component::IsInvoking(const std::string& method) const {
    return Scene::Current().IsInvoking(this, &method);
}
bool Component::IsInvoking() const {
    return Scene::Current().IsInvoking(this, nullptr);
}

void Component::StartCoroutine(Routine routine) {
    Scene::Current().AddRoutine(this, std::move(routine));
}
void Component::StopAllCoroutines() {
    Scene::Current().StopRoutines(this);
}

}  // namespace zd
