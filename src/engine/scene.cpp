/*
 * Creates, copies and destroys game objects and takes their components through Awake, enabling,
 * Start, the update phases and OnDestroy. OnComponentAdded files a new component in the phase
 * lists and the start heap; the Run methods walk those lists up to the length they had when the
 * phase began. Destruction flags and unlinks its target, but the memory waits in a graveyard until
 * EndOfFrame, which first purges the raw pointers from the lists. Invokes and routines keep their
 * owner's id instead of a pointer and look it up again before running. The flags in
 * CallAwakeEnable and CallDisable keep the callbacks paired.
 */
#include "engine/scene.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "engine/engine.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {

Scene::Scene() = default;

Scene::~Scene() {
    // Runs OnDisable and OnDestroy while the scene's lists still exist; the members themselves are
    // torn down only after this body.
    Clear();
}

Scene& Scene::Current() {
    return Engine::Get().scene;
}

GameObject* Scene::CreateObject(const std::string& name, bool asTemplate) {
    auto obj = std::unique_ptr<GameObject>(new GameObject());
    GameObject* o = obj.get();
    o->name = name;
    o->template_ = asTemplate;
    // A creation rank that is not reused, so FoundBefore can order objects by it even after others
    // have gone.
    o->order_ = nextOrder_++;
    owned_[o->GetInstanceID()] = std::move(obj);
    order_.push_back(o);
    auto t = std::make_unique<Transform>();
    // Taken before the hand-over, because the move leaves t empty.
    o->transform_ = t.get();
    o->AddComponentObject(std::move(t));
    return o;
}

// The rank must be set before QueueStart and AddTyped, which both sort by it.
void Scene::OnComponentAdded(Component* c) {
    components_.push_back(c);
    c->addOrder_ = nextComponentOrder_++;
    FindablesChanged();
    c->phases_ = c->framePhases();
    QueueStart(c);
    if (c->phases_ & kUpdatePhase) updaters_.push_back(c);
    if (c->phases_ & kLateUpdatePhase) lateUpdaters_.push_back(c);
    if (c->phases_ & kFixedUpdatePhase) fixedUpdaters_.push_back(c);
    AddTyped(c);
    GameObject* o = c->gameObject_;
    // Comes last, so that an Awake that searches for components or adds more finds this one
    // already filed. During a hold nothing runs here, and the holder's AwakeTree makes up for it.
    if (holdLifecycle_ == 0 && !o->isTemplate() && o->activeInHierarchy()) CallAwakeEnable(c);
}

// Numbers are handed out per type for the whole process, while typed_ belongs to one scene; a
// scene may therefore meet a slot beyond the end of its table. The atomic counter keeps two types
// asked for at the same moment from sharing a number.
size_t Scene::NextTypedSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

bool Scene::FoundBefore(const Component* a, const Component* b) {
    // An object's components sit on it in their adding order.
    const size_t oa = a->gameObject()->order_, ob = b->gameObject()->order_;
    // The object's rank goes first: a component with addOrder_ 40 on object 3 comes before one
    // with addOrder_ 12 on object 5.
    return oa != ob ? oa < ob : a->addOrder_ < b->addOrder_;
}

// Works in two stages: `items` holds the components of the type and is scanned from the scene
// once, then kept up by AddTyped; `found` is the findable part of it. The returned reference
// points into typed_, so it must be used before another search can resize the table or refill the
// list.
const std::vector<Component*>& Scene::FoundOfType(size_t slot, bool (*is)(Component*)) const {
    if (slot >= typed_.size()) typed_.resize(slot + 1);
    TypedComponents& t = typed_[slot];
    if (!t.is) {
        t.is = is;
        // Walking objects in creation order, and components in their place on each, gives the
        // sorted list that the binary search in AddTyped needs.
        for (GameObject* o : order_)
            for (const auto& c : o->components_)
                if (!c->IsDestroyed() && is(c.get())) t.items.push_back(c.get());
    }
    // findVersion_ starts at 1 and only grows, so an entry with version 0 is filtered afresh.
    if (t.foundVersion != findVersion_) {
        t.found.clear();
        for (Component* c : t.items)
            if (Findable(c)) t.found.push_back(c);
        t.foundVersion = findVersion_;
    }
    return t.found;
}

void Scene::AddTyped(Component* c) {
    for (TypedComponents& t : typed_) {
        // A type not asked for yet has no test; its first search will scan the scene and pick this
        // component up then. One component can enter several lists, as each test is asked
        // separately.
        if (!t.is || !t.is(c)) continue;
        // Nearly always the newest object's: the end of the list.
        auto at = std::upper_bound(t.items.begin(), t.items.end(), c, FoundBefore);
        t.items.insert(at, c);
    }
}

void Scene::CallAwakeEnable(Component* c) {
    if (c->IsDestroyed()) return;
    // Awake needs an active object but not an enabled component; only OnEnable below looks at
    // enabled_.
    if (!c->awoken_) {
        // Set before the call, so that an Awake which leads back here does not run a second time.
        c->awoken_ = true;
        c->Awake();
    }
    // Awake may have deactivated the object, disabled or destroyed the component.
    if (!c->IsDestroyed() && c->enabled_ && !c->onEnableCalled_ && c->gameObject_->activeInHierarchy()) {
        c->onEnableCalled_ = true;
        c->OnEnable();
    }
}

void Scene::CallDisable(Component* c) {
    if (c->onEnableCalled_) {
        // Without a matching OnEnable there is no OnDisable. Clearing the flag first stops a
        // nested disable from repeating the call and lets a later enable run OnEnable again.
        c->onEnableCalled_ = false;
        c->OnDisable();
    }
}

void Scene::AwakeTree(GameObject* root) {
    // A tree under an inactive parent gets nothing now; its turn comes when ActivationChanged sees
    // it become active.
    if (!root || root->IsDestroyed() || root->isTemplate() || !root->activeInHierarchy()) return;
    EnableTree(root);
}

void Scene::EnableTree(GameObject* o) {
    // A child that is switched off itself keeps its whole branch asleep, even though the parent
    // has just turned active.
    if (o->IsDestroyed() || !o->activeSelf_) return;
    // Copy: a component's Awake may add components.
    std::vector<Component*> comps;
    for (auto& c : o->components_) comps.push_back(c.get());
    for (Component* c : comps) {
        // An earlier callback may have switched the object off; its remaining components and its
        // children then wait for the next activation. The copied pointers stay readable, since a
        // destroyed component is kept in the graveyard until the frame ends.
        if (!o->activeInHierarchy()) return;
        CallAwakeEnable(c);
    }
    // Copied because a callback below may move or destroy children.
    std::vector<Transform*> kids = o->transform_->children();
    for (Transform* k : kids)
        if (!k->IsDestroyed()) EnableTree(k->gameObject());
}

void Scene::DisableTree(GameObject* o) {
    if (o->IsDestroyed()) return;
    for (auto& c : o->components_) {
        // Routines end for good here, and switching the object on again does not resume them.
        // Pending invokes are left in place.
        StopRoutines(c.get());
        CallDisable(c.get());
    }
    std::vector<Transform*> kids = o->transform_->children();
    // A child that was already switched off was inactive before, so it has nothing to undo.
    for (Transform* k : kids)
        if (k->gameObject()->activeSelf_) DisableTree(k->gameObject());
}

// The caller passes the state from before the change, and only a real flip counts: switching on a
// child of an inactive parent gives false before and false after, so nothing runs.
void Scene::ActivationChanged(GameObject* o, bool wasActive) {
    if (o->isTemplate() || holdLifecycle_ > 0) return;
    bool now = o->activeInHierarchy();
    if (now == wasActive) return;
    if (now)
        EnableTree(o);
    else
        DisableTree(o);
}

// Clearing the mark runs no Awake or OnEnable; that takes an AwakeTree call.
void Scene::MarkTemplate(GameObject* root, bool isTemplate) {
    root->template_ = isTemplate;
    FindablesChanged();
    // RunStarts drops components of templates from the heap, so they must be queued again once
    // they can start.
    if (!isTemplate)
        for (auto& c : root->components_) QueueStart(c.get());
    for (Transform* k : root->transform_->children()) MarkTemplate(k->gameObject(), isTemplate);
}

void Scene::Destroy(Object* o) {
    if (!o || o->IsDestroyed()) return;
    // Kept as an id, so an object that is destroyed some other way before the frame ends leaves no
    // dangling pointer in the list.
    InstanceId id = o->GetInstanceID();
    if (std::find(pendingDestroy_.begin(), pendingDestroy_.end(), id) == pendingDestroy_.end())
        pendingDestroy_.push_back(id);
}

void Scene::DestroyImmediate(Object* o) {
    if (!o || o->IsDestroyed()) return;
    if (auto* go = dynamic_cast<GameObject*>(o))
        DestroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(o)) {
        // Refused because the code here uses an object's transform_ without a null check, for its
        // parent and its children.
        if (dynamic_cast<Transform*>(c)) {
            Log::Error(
                "Destroying the transform component is not permitted. Destroy the GameObject instead.");
            return;
        }
        DestroyComponentNow(c);
    }
}

// The order is fixed: routines and invokes stop, OnDisable runs, the component is flagged, then
// OnDestroy runs. With the flag already set, an OnDestroy that destroys its own component again
// returns at the first line.
void Scene::DestroyComponentNow(Component* c) {
    if (c->IsDestroyed()) return;
    StopRoutines(c);
    CancelInvokes(c, nullptr);
    CallDisable(c);
    // A component whose Awake never ran gets no OnDestroy either.
    bool awoken = c->awoken_;
    c->destroyed_ = true;
    destroyedSinceCompaction_ = true;
    FindablesChanged();
    if (awoken) c->OnDestroy();
    GameObject* o = c->gameObject_;
    auto& list = o->components_;
    // Searched only after the callbacks, since those may have changed the list. The component
    // moves to the graveyard because the phase lists still point at it and it may be the caller.
    for (auto it = list.begin(); it != list.end(); ++it)
        if (it->get() == c) {
            componentGraveyard_.push_back(std::move(*it));
            list.erase(it);
            break;
        }
}

// For a parent A with a child B the calls run: A OnDisable, B OnDisable, B OnDestroy, A OnDestroy.
// So a parent's OnDestroy finds its children already destroyed.
void Scene::DestroyObjectNow(GameObject* o) {
    if (o->IsDestroyed()) return;
    // Children first go inactive with their parent; destroy them depth first.
    std::vector<Transform*> kids = o->transform_->children();
    for (auto& c : o->components_) {
        StopRoutines(c.get());
        CancelInvokes(c.get(), nullptr);
        CallDisable(c.get());
    }
    for (Transform* k : kids) DestroyObjectNow(k->gameObject());
    for (auto& c : o->components_) {
        if (c->IsDestroyed()) continue;
        bool awoken = c->awoken_;
        c->destroyed_ = true;
        destroyedSinceCompaction_ = true;
        if (awoken) c->OnDestroy();
    }
    o->destroyed_ = true;
    FindablesChanged();
    if (Transform* p = o->transform_->parent_) {
        auto& siblings = p->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), o->transform_), siblings.end());
        o->transform_->parent_ = nullptr;
        o->RefreshActiveInHierarchy();
    }
    order_.erase(std::remove(order_.begin(), order_.end(), o), order_.end());
    auto it = owned_.find(o->GetInstanceID());
    if (it != owned_.end()) {
        // The object takes its components along, so code still running inside one of them can
        // return before EndOfFrame frees the memory.
        graveyard_.push_back(std::move(it->second));
        owned_.erase(it);
    }
}

// Copies in two passes. The first builds the tree and records old id to new id; the second
// rewrites references, which must wait because a field may point at an object that is copied
// later.
GameObject* Scene::Instantiate(const GameObject* original, Transform* parent) {
    if (!original || original->IsDestroyed()) {
        Log::Error("Instantiate: the object to copy is null or destroyed");
        return nullptr;
    }
    RemapTable remap;
    std::vector<std::pair<const Component*, Component*>> pairs;
    GameObject* root = nullptr;
    {
        // Keeps Awake from seeing components whose fields are not yet copied or still refer to the
        // original tree.
        LifecycleHold hold(*this);
        std::function<GameObject*(const GameObject*, Transform*)> copy = [&](const GameObject* src,
                                                                             Transform* dstParent) {
            GameObject* dst = CreateObject(src->name);
            dst->tag = src->tag;
            dst->layer = src->layer;
            dst->activeSelf_ = src->activeSelf_;
            dst->RefreshActiveInHierarchy();
            Transform* st = src->transform_;
            Transform* dt = dst->transform_;
            dt->localPosition = st->localPosition;
            dt->localEulerAngles = st->localEulerAngles;
            dt->localScale = st->localScale;
            if (dstParent) dt->SetParent(dstParent);
            remap[src->GetInstanceID()] = dst->GetInstanceID();
            remap[st->GetInstanceID()] = dt->GetInstanceID();
            for (const auto& c : src->components_) {
                // CreateObject has already made the copy's transform, and its values were set by
                // hand above.
                if (c.get() == st || c->IsDestroyed()) continue;
                const TypeInfo* info = TypeRegistry::Get().Find(*c);
                if (!info) {
                    Log::Error(std::string("Instantiate: component type '") + c->GetTypeName() +
                               "' is not registered and is not copied");
                    continue;
                }
                Component* nc = dst->AddComponentObject(info->factory());
                nc->enabled_ = c->enabled_;
                for (const FieldInfo& f : info->fields) f.copy(*c, *nc);
                remap[c->GetInstanceID()] = nc->GetInstanceID();
                pairs.emplace_back(c.get(), nc);
            }
            for (Transform* k : st->children())
                if (!k->IsDestroyed()) copy(k->gameObject(), dt);
            return dst;
        };
        root = copy(original, nullptr);
        root->name = original->name + "(Clone)";
        // Only copies of registered components were put in pairs, so the type lookup needs no
        // second check.
        for (auto& [src, dst] : pairs) {
            const TypeInfo* info = TypeRegistry::Get().Find(*dst);
            for (const FieldInfo& f : info->fields) f.remap(*dst, remap);
        }
        // Attached after the copying: if the parent lies inside the original tree, attaching
        // earlier would make the copy a child of what is being copied.
        if (parent) root->transform_->SetParent(parent);
    }
    // Runs once this hold has ended, so that components added by an Awake are not held back by it.
    AwakeTree(root);
    return root;
}

void Scene::DontDestroyOnLoad(GameObject* o) {
    if (!o) return;
    // The mark goes on the root, because UnloadNonPersistent looks at roots alone; the whole tree
    // around the object survives with it.
    o->transform_->root()->gameObject()->keepAlive_ = true;
}

void Scene::UnloadNonPersistent() {
    // Gathered first, because destroying an object erases it from order_. Templates stay loaded as
    // well.
    std::vector<GameObject*> roots;
    for (GameObject* o : order_)
        if (!o->transform_->parent() && !o->keepAlive_ && !o->isTemplate()) roots.push_back(o);
    for (GameObject* o : roots) DestroyObjectNow(o);
}

// Unlike UnloadNonPersistent, this takes templates and kept-alive objects too.
void Scene::Clear() {
    std::vector<GameObject*> roots;
    for (GameObject* o : order_)
        if (!o->transform_->parent()) roots.push_back(o);
    for (GameObject* o : roots) DestroyObjectNow(o);
    invokes_.clear();
    routines_.clear();
    pendingDestroy_.clear();
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &startQueue_})
        list->clear();
    // Drops the type tests along with the lists, so the next search of each type scans the scene
    // anew under its old slot.
    typed_.clear();
    destroyedSinceCompaction_ = false;
    graveyard_.clear();
    componentGraveyard_.clear();
}

std::vector<GameObject*> Scene::Roots() const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_)
        if (!o->IsDestroyed() && !o->isTemplate() && !o->transform_->parent()) out.push_back(o);
    return out;
}

std::vector<GameObject*> Scene::Objects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : order_)
        if (!o->IsDestroyed() && !o->isTemplate()) out.push_back(o);
    return out;
}

namespace {
// Asked right before each call, since a component earlier in the same walk may have disabled or
// destroyed this one.
bool Runs(const Component* c) {
    return !c->IsDestroyed() && !c->gameObject()->isTemplate() && c->isActiveAndEnabled();
}
}  // namespace

void Scene::RunFixedUpdate() {
    // Only components there at the start of the step take part in it.
    size_t n = fixedUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed because a callback may add components and so move the vector's storage. Start
        // runs only from RunUpdate, so a new component gets no fixed step before that.
        Component* c = fixedUpdaters_[i];
        if (Runs(c) && c->started_) c->FixedUpdate();
    }
}

void Scene::RunUpdate() {
    // Counted before the starts: a component added by a Start waits for the next frame, for its
    // Start and its Update alike.
    size_t n = updaters_.size();
    // Every component due to start does so before any Update of this frame.
    RunStarts();
    for (size_t i = 0; i < n; ++i) {
        Component* c = updaters_[i];
        if (Runs(c) && c->started_) c->Update();
    }
}

void Scene::QueueStart(Component* c) {
    if (c->started_ || c->queuedForStart_ || c->IsDestroyed()) return;
    // The flag allows one heap entry per component, however often it is enabled before its turn.
    c->queuedForStart_ = true;
    startQueue_.push_back(c);
    std::push_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
}

void Scene::RunStarts() {
    // As a walk over every component in creation order would: one added during this pass starts
    // next frame, and so does one that becomes able to start once the pass has gone past it.
    const uint64_t addedBefore = nextComponentOrder_;
    std::vector<Component*> later;
    bool passedAny = false;
    uint64_t passed = 0;
    while (!startQueue_.empty()) {
        Component* c = startQueue_.front();
        // The front has the lowest rank, so if it was added during this pass, so was everything
        // behind it; they stay queued.
        if (c->addOrder_ >= addedBefore) break;
        std::pop_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
        startQueue_.pop_back();
        // Say 4 and 7 are queued and the Start of 7 enables 5 and 9, both added long ago. Then 9
        // still starts in this pass, but 5 is behind 7 and waits for the next frame.
        if (passedAny && c->addOrder_ <= passed) {
            later.push_back(c);
            continue;
        }
        passedAny = true;
        passed = c->addOrder_;
        // Cleared even if the component cannot run now. It is then out of the heap until something
        // queues it again.
        c->queuedForStart_ = false;
        if (Runs(c) && !c->started_) {
            c->started_ = true;
            c->Start();
        }
    }
    // Put back only after the loop, which would otherwise pop the same components again without
    // end. Their queued flag stayed set meanwhile, so no second entry was made.
    for (Component* c : later) {
        startQueue_.push_back(c);
        std::push_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
    }
}

void Scene::RunLateUpdate() {
    size_t n = lateUpdaters_.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (Runs(c) && c->started_) c->LateUpdate();
    }
}

void Scene::RunRoutines(double game, double real) {
    // Routines started during this pass begin next frame. A routine stopped while running is only
    // flagged; its frame is freed after the pass, never under its own feet.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        if (routines_[i].stopped) continue;
        Object* owner = Object::FindById(routines_[i].owner);
        if (!owner || owner->IsDestroyed()) {
            routines_[i].stopped = true;
            continue;
        }
        // The routine sits behind its own pointer, so its address holds even if the step starts
        // another routine and routines_ grows. The entry itself is indexed again afterwards for
        // the same reason.
        Routine* r = routines_[i].routine.get();
        if (!r->Step(game, real)) routines_[i].stopped = true;
    }
    routines_.erase(
        std::remove_if(routines_.begin(), routines_.end(), [](const RunningRoutine& r) { return r.stopped; }),
        routines_.end());
}

void Scene::AddRoutine(Component* c, Routine r) {
    // A refused routine is destroyed together with the parameter.
    if (!c || c->IsDestroyed()) return;
    if (!c->gameObject()->activeInHierarchy()) {
        Log::Error(std::string("Coroutine couldn't be started because the the game object '") + c->name() +
                   "' is inactive!");
        return;
    }
    routines_.push_back({c->GetInstanceID(), std::make_unique<Routine>(std::move(r)), false});
}

void Scene::StopRoutines(const Component* c) {
    for (auto& r : routines_)
        if (r.owner == c->GetInstanceID()) r.stopped = true;
}

void Scene::AddInvoke(Component* c, const std::string& method, double delay, double rate, bool repeating) {
    if (!c || c->IsDestroyed()) return;
    // Checked when scheduled, so a wrong method name is reported at the call that gave it, not
    // when the delay has passed.
    if (!TypeRegistry::Get().HasMethod(*c, method)) {
        Log::Error(std::string("Trying to Invoke method: ") + c->GetTypeName() + "." + method +
                   " couldn't be called.");
        return;
    }
    // A negative delay counts as zero: at time 10, a delay of -2 is due at 10. The sequence number
    // settles ties in favour of the call scheduled first.
    invokes_.push_back({c->GetInstanceID(), method, Engine::Get().time.time + std::max(0.0, delay), rate,
                        repeating, invokeSeq_++});
}

// A null method cancels everything pending for the component.
void Scene::CancelInvokes(const Component* c, const std::string* method) {
    InstanceId id = c->GetInstanceID();
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(),
                                  [&](const PendingInvoke& p) {
                                      return p.component == id && (!method || p.method == *method);
                                  }),
                   invokes_.end());
}

bool Scene::IsInvoking(const Component* c, const std::string* method) const {
    InstanceId id = c->GetInstanceID();
    for (const auto& p : invokes_)
        if (p.component == id && (!method || p.method == *method)) return true;
    return false;
}

double Scene::NextInvokeDue() const {
    double next = std::numeric_limits<double>::infinity();
    for (const PendingInvoke& p : invokes_) next = std::min(next, p.due);
    return next;
}

bool Scene::AnyRoutineRunning() const {
    for (const RunningRoutine& r : routines_)
        if (!r.stopped) return true;
    return false;
}

void Scene::RunInvokes(double game) {
    // Fire in due order; calls scheduled while firing wait for their own time (at the earliest the
    // next frame), so a zero-delay repeat cannot spin forever.
    std::vector<PendingInvoke> due;
    for (auto it = invokes_.begin(); it != invokes_.end();) {
        if (it->due <= game) {
            // Due calls are taken out before any of them runs, so the methods can schedule and
            // cancel freely without upsetting this walk.
            due.push_back(*it);
            it = invokes_.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(due.begin(), due.end(), [](const PendingInvoke& a, const PendingInvoke& b) {
        return a.due != b.due ? a.due < b.due : a.seq < b.seq;
    });
    for (PendingInvoke& p : due) {
        auto* c = dynamic_cast<Component*>(Object::FindById(p.component));
        if (!c || c->IsDestroyed()) continue;
        // Queued again before the call, so that a repeating method can cancel itself.
        if (p.repeating) {
            double next = p.due + (p.rate > 0 ? p.rate : 0.0);
            // Missed beats are dropped, not made up. Due at 2.0 with rate 0.5, a pass at 2.2 plans
            // 2.5; a pass at 3.1 finds 2.5 already gone and plans 3.6. A zero rate gets a tiny
            // step past the present.
            if (next <= game) next = game + (p.rate > 0 ? p.rate : 1e-9);
            invokes_.push_back({p.component, p.method, next, p.rate, true, invokeSeq_++});
        }
        TypeRegistry::Get().Call(*c, p.method);
    }
}

void Scene::EndOfFrame() {
    std::vector<InstanceId> pending;
    // Swapped out, so that a Destroy called from an OnDestroy below goes into the fresh list and
    // is carried out at the end of the next frame.
    pending.swap(pendingDestroy_);
    for (InstanceId id : pending)
        if (Object* o = Object::FindById(id)) DestroyImmediate(o);
    // Must come before the graveyards are emptied: these lists still hold raw pointers to the
    // components about to be freed.
    if (destroyedSinceCompaction_) {
        destroyedSinceCompaction_ = false;
        auto gone = [](Component* c) { return c->IsDestroyed(); };
        for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &startQueue_})
            list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
        // Erasing from the middle breaks the heap order that RunStarts relies on.
        std::make_heap(startQueue_.begin(), startQueue_.end(), StartsLater);
        for (TypedComponents& t : typed_) {
            t.items.erase(std::remove_if(t.items.begin(), t.items.end(), gone), t.items.end());
            t.found.clear();
            t.foundVersion = 0;
        }
    }
    componentGraveyard_.clear();
    graveyard_.clear();
}

}  // namespace zd
