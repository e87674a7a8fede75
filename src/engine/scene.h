#pragma once
// The scene: owns every object, runs the lifecycle and the frame phases, keeps delayed calls and
// per-frame routines, and destroys objects at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/game_object.h"
#include "engine/routine.h"

namespace zd {

class Scene {
  public:
    Scene();
    ~Scene();

    /// The scene the engine runs now.
    static Scene& Current();

    /// A new live object at the root (or a template object, which gets no lifecycle).
    GameObject* CreateObject(const std::string& name, bool asTemplate = false);

    /// Destroys at the end of the frame. A component: only that component; an object: it and its
    /// children. Destroying twice is harmless.
    void Destroy(Object* o);
    /// Destroys now (OnDisable, OnDestroy), freeing memory at the end of the frame so a caller
    /// running inside the destroyed object stays safe.
    void DestroyImmediate(Object* o);

    /// Copies an object tree with every component's registered fields. References into the copied
    /// tree are remapped to the copies; the copy is live (even when the original is a template) and
    /// its root is named "<name>(Clone)". Awake/OnEnable run for the active parts.
    GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);

    /// Marks an object to survive scene loads (the loader keeps it when it clears the scene).
    void DontDestroyOnLoad(GameObject* o);
    /// Destroys every object not kept alive (a scene load).
    void UnloadNonPersistent();
    /// Destroys everything now (engine reset, shutdown).
    void Clear();

    /// Live, non-template objects in creation order (including inactive ones).
    std::vector<GameObject*> Objects() const;
    /// The live, non-template objects at the root, in creation order.
    std::vector<GameObject*> Roots() const;

    /// The first component of type T on an active object (enabled or not), in creation order.
    template <class T>
    T* FindObjectOfType() const {
        const std::vector<Component*>& found = FoundOfType<T>();
        return found.empty() ? nullptr : ComponentCast<T>(found.front());
    }
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        const std::vector<Component*>& found = FoundOfType<T>();
        std::vector<T*> out;
        out.reserve(found.size());
        for (Component* c : found) out.push_back(ComponentCast<T>(c));
        return out;
    }

    // ---- frame phases, in the order the engine runs them ----
    void RunFixedUpdate();
    void RunUpdate();
    void RunRoutines(double gameTime, double realTime);
    void RunInvokes(double gameTime);
    void RunLateUpdate();
    /// Performs pending destroys and frees destroyed objects.
    void EndOfFrame();

    // ---- lifecycle plumbing used by the loader and the cloner ----
    /// While held, new components get no Awake/OnEnable; the holder runs AwakeTree afterwards.
    struct LifecycleHold {
        explicit LifecycleHold(Scene& s) : scene(s) { ++scene.holdLifecycle_; }
        ~LifecycleHold() { --scene.holdLifecycle_; }
        Scene& scene;
    };
    /// Runs Awake and OnEnable for the active parts of a tree, parents first.
    void AwakeTree(GameObject* root);
    /// Marks a tree as template (recursively).
    void MarkTemplate(GameObject* root, bool isTemplate);

    // ---- delayed calls and routines ----
    void AddInvoke(Component* c, const std::string& method, double delay, double rate, bool repeating);
    void CancelInvokes(const Component* c, const std::string* method);
    bool IsInvoking(const Component* c, const std::string* method) const;
    void AddRoutine(Component* c, Routine r);
    /// Game time at which the next delayed call is due (infinity when none is pending).
    double NextInvokeDue() const;
    /// True while a per-frame routine runs (it may change something any frame).
    bool AnyRoutineRunning() const;
    void StopRoutines(const Component* c);

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void OnComponentAdded(Component* c);
    void ActivationChanged(GameObject* o, bool wasActive);
    void EnableTree(GameObject* o);
    void DisableTree(GameObject* o);
    void CallAwakeEnable(Component* c);
    void CallDisable(Component* c);
    void DestroyObjectNow(GameObject* o);
    void DestroyComponentNow(Component* c);

    // Components of each class asked for by FindObjectsOfType, kept in find order (their object's
    // creation order, then their place on it) as components come and go, so that a find walks only
    // its own class instead of every component of the scene. Destroyed ones leave at the end of
    // the frame, with the memory. The findable ones (on active, live, non-template objects) are
    // kept too, until anything they depend on changes (findVersion_).
    struct TypedComponents {
        bool (*is)(Component*) = nullptr;  // null: not asked for yet in this scene
        std::vector<Component*> items;
        std::vector<Component*> found;
        uint64_t foundVersion = 0;  // findVersion_ when `found` was made (0: never)
    };
    static size_t NextTypedSlot();
    template <class T>
    const std::vector<Component*>& FoundOfType() const {
        static const size_t slot = NextTypedSlot();
        return FoundOfType(slot, [](Component* c) { return ComponentCast<T>(c) != nullptr; });
    }
    const std::vector<Component*>& FoundOfType(size_t slot, bool (*is)(Component*)) const;
    /// A component came or went, or an object's active, template or destroyed state changed.
    void FindablesChanged() { ++findVersion_; }
    void AddTyped(Component* c);
    /// Find order: the object's creation order, then the component's place on it.
    static bool FoundBefore(const Component* a, const Component* b);
    static bool Findable(const Component* c) {
        const GameObject* o = c->gameObject();
        return !c->IsDestroyed() && !o->IsDestroyed() && !o->isTemplate() && o->activeInHierarchy();
    }

    std::unordered_map<InstanceId, std::unique_ptr<GameObject>> owned_;
    std::vector<GameObject*> order_;
    std::vector<Component*> components_;  // creation order; destroyed ones compacted at end of frame
    // The components with their own Update, LateUpdate, FixedUpdate, in creation order, so that
    // each step walks only those it calls; compacted with components_.
    std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
    // Components not started that may be able to start: queued when added, enabled, or when their
    // object turns active or stops being a template, and dropped when found unable. A heap on
    // creation order, so Start runs in creation order; most of a big scene waits hidden and
    // costs nothing here.
    std::vector<Component*> startQueue_;
    static bool StartsLater(const Component* a, const Component* b) { return a->addOrder_ > b->addOrder_; }
    void QueueStart(Component* c);
    void RunStarts();
    mutable std::vector<TypedComponents> typed_;  // by the slot of the class asked for
    uint64_t findVersion_ = 1;
    uint64_t nextComponentOrder_ = 0;
    bool destroyedSinceCompaction_ = false;  // a component left: the lists above need compacting
    std::vector<InstanceId> pendingDestroy_;
    std::vector<std::unique_ptr<GameObject>> graveyard_;
    std::vector<std::unique_ptr<Component>> componentGraveyard_;
    int holdLifecycle_ = 0;
    size_t nextOrder_ = 0;

    struct PendingInvoke {
        InstanceId component;
        std::string method;
        double due;
        double rate;
        bool repeating;
        uint64_t seq;
    };
    std::vector<PendingInvoke> invokes_;
    uint64_t invokeSeq_ = 0;

    struct RunningRoutine {
        InstanceId owner;
        std::unique_ptr<Routine> routine;
        bool stopped = false;
    };
    std::vector<RunningRoutine> routines_;
};

}  // namespace zd
