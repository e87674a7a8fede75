#pragma once
// The base of a component of which exactly one instance serves the whole game: found in the scene,
// created when none exists, and none once the game is shutting down.
#include <mutex>
#include <string>

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {

template <class T>
class Singleton : public Component {
  public:
    /// The one T, or none while the game is quitting (with a warning each time it is asked).
    static T* Instance();

    /// Once true, Instance hands out nothing (final for the run).
    static bool applicationIsQuitting() { return State().applicationIsQuitting; }
    static void SetApplicationIsQuitting(bool quitting) { State().applicationIsQuitting = quitting; }

  protected:
    // Only the instance going away ends the service (the stored one, or the last copy when none
    // was asked for yet); a spare copy being removed does not.
    void OnDestroy() override {
        SingletonState& s = State();
        std::lock_guard guard(s.lock);
        bool last = s.instance.id() == GetInstanceID();
        if (!s.instance.id()) {
            last = true;
            for (T* other : Scene::Current().FindObjectsOfType<T>())
                if (other != this) last = false;
        }
        if (last) s.applicationIsQuitting = true;
    }

  private:
    struct SingletonState {
        Ref<T> instance;
        std::recursive_mutex lock;  // re-entrant: a new instance's Awake may ask for it
        bool applicationIsQuitting = false;
    };
    // One per T, made when the type is first used; an engine reset clears it.
    static SingletonState& State() {
        static SingletonState* state = [] {
            auto* s = new SingletonState();
            Engine::AddResetHook([s] {
                std::lock_guard guard(s->lock);
                s->instance.reset();
                s->applicationIsQuitting = false;
            });
            return s;
        }();
        return *state;
    }
};

/// The duplicate rule of a service that counts its copies by tag: true when another live object with
/// this tag was made before `self`, so `self` is a later copy and should remove itself. The first
/// copy is always kept: two copies present at load never remove each other.
inline bool IsLaterCopy(const GameObject* self, const std::string& tag) {
    for (const GameObject* o : GameObject::FindGameObjectsWithTag(tag))
        if (o != self && !o->IsDestroyed() && o->GetInstanceID() < self->GetInstanceID()) return true;
    return false;
}

template <class T>
T* Singleton<T>::Instance() {
    SingletonState& s = State();
    const std::string typeName = T::kTypeName;
    if (s.applicationIsQuitting) {
        Log::Warning("[Singleton] Instance '" + typeName +
                     "' already destroyed on application quit. Won't create again - returning null.");
        return nullptr;
    }
    std::lock_guard guard(s.lock);
    if (!s.instance) {
        Scene& scene = Scene::Current();
        s.instance = Ref<T>(scene.FindObjectOfType<T>());
        if (scene.FindObjectsOfType<T>().size() > 1) {
            Log::Error(
                "[Singleton] Something went really wrong  - there should never be more than 1 singleton! "
                "Reopenning the scene might fix it.");
            return s.instance.get();
        }
        if (!s.instance) {
            GameObject* holder = GameObject::Create("(singleton) " + typeName);
            s.instance = Ref<T>(holder->AddComponent<T>());
            scene.DontDestroyOnLoad(holder);
            Log::Info("[Singleton] An instance of " + typeName + " is needed in the scene, so '" +
                      holder->name + "' was created with DontDestroyOnLoad.");
        } else {
            Log::Info("[Singleton] Using instance already created: " + s.instance->gameObject()->name);
        }
    }
    return s.instance.get();
}

}  // namespace zd
