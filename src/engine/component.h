#pragma once
// Components: the behaviour attached to scene objects. The scene drives their lifecycle:
//   Awake     once, when created on an object active in the hierarchy (else at its first activation)
//   OnEnable  on every activation of the component (object active and component enabled)
//   Start     once, before the first Update
//   Update / LateUpdate  each frame while active and enabled
//   FixedUpdate          each fixed step (50 per second of game time) while active and enabled
//   OnDisable on every deactivation; OnDestroy when destroyed (only if it was awoken)
// Overriders never call the base versions: the scene calls each step itself.
#include <coroutine>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"
#include "engine/value.h"

namespace zd {

class GameObject;
class Transform;
template <class T>
class TypeBuilder;
class Collider;
class Component;

/// The per-frame steps a component class has its own code for (a bit each), so that the scene
/// calls only those.
using FramePhases = uint8_t;
inline constexpr FramePhases kUpdatePhase = 1, kLateUpdatePhase = 2, kFixedUpdatePhase = 4,
                             kAllFramePhases = 7;

/// Whichever of Update, LateUpdate and FixedUpdate a class declares or inherits from below
/// Component (each pointer's class tells where the step is declared). A subclass of another
/// type (`exact` false) may add any of them, so it has all.
template <class U, class L, class F>
constexpr FramePhases FramePhasesOf(bool exact, void (U::*)(), void (L::*)(), void (F::*)()) {
    if (!exact) return kAllFramePhases;
    return static_cast<FramePhases>((std::is_same_v<U, Component> ? 0 : kUpdatePhase) |
                                    (std::is_same_v<L, Component> ? 0 : kLateUpdatePhase) |
                                    (std::is_same_v<F, Component> ? 0 : kFixedUpdatePhase));
}

/// Declares the registered type name of a component class, and which per-frame steps it has.
#define ZD_COMPONENT(TypeNameLiteral)                                                               \
  public:                                                                                           \
    static constexpr const char* kTypeName = TypeNameLiteral;                                       \
    const char* GetTypeName() const override {                                                      \
        return kTypeName;                                                                           \
    }                                                                                               \
    ::zd::FramePhases framePhases() const override {                                                \
        using Self = std::remove_cvref_t<decltype(*this)>;                                          \
        return ::zd::FramePhasesOf(typeid(*this) == typeid(Self), &Self::Update, &Self::LateUpdate, \
                                   &Self::FixedUpdate);                                             \
    }                                                                                               \
                                                                                                    \
  private:

class Component : public Object {
  public:
    ~Component() override;

    virtual const char* GetTypeName() const = 0;
    /// The per-frame steps this component's class has (all of them unless it says otherwise).
    virtual FramePhases framePhases() const { return kAllFramePhases; }

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    bool enabled() const { return enabled_; }
    /// Enabling or disabling runs OnEnable/OnDisable when the object is active in the hierarchy.
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    /// The number of this component's concrete class, given when it joins an object (-1 before).
    int typeSlot() const { return typeSlot_; }

    // Messages by method name; see GameObject for the rules.
    void SendMessage(const std::string& method, const Value& arg = {}) const;
    void SendMessageUpwards(const std::string& method, const Value& arg = {}) const;
    void BroadcastMessage(const std::string& method, const Value& arg = {}) const;

    // Delayed and repeating calls of this component's registered methods on the game clock. They keep
    // running while the object is inactive and stop when the component is destroyed.
    void Invoke(const std::string& method, float delay);
    void InvokeRepeating(const std::string& method, float delay, float rate);
    void CancelInvoke();
    void CancelInvoke(const std::string& method);
    bool IsInvoking(const std::string& method) const;
    bool IsInvoking() const;

    /// Runs a per-frame routine owned by this component; it stops when the object is deactivated
    /// or the component destroyed.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

  protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider*) {}
    virtual void OnTriggerStay(Collider*) {}
    virtual void OnTriggerExit(Collider*) {}

  private:
    friend class Scene;
    friend class GameObject;
    friend struct PhysicsState;
    GameObject* gameObject_ = nullptr;
    int typeSlot_ = -1;
    uint64_t addOrder_ = 0;  // the scene's count of added components when this one was added
    FramePhases phases_ = kAllFramePhases;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool queuedForStart_ = false;  // in the scene's start queue
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable yet
};

}  // namespace zd
