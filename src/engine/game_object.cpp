/*
 * Implements scene objects: their active state, their components, messages sent by method name,
 * and searches. The active-in-hierarchy state is cached in each object and pushed down the tree by
 * RefreshActiveInHierarchy, so reading it costs no walk. All messages end in Deliver; the senders
 * differ in which objects they gather first. They hold those objects as Refs because a receiver
 * may destroy objects or change the tree while the message is under way.
 */
#include "engine/game_object.h"

#include <sstream>

#include "engine/scene.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {

GameObject* GameObject::Create(const std::string& name) {
    return Scene::Current().CreateObject(name);
}

void GameObject::RefreshActiveInHierarchy() {
    // Uses the parent's cached state, so a parent must be up to date before its children are
    // refreshed.
    const Transform* parent = transform_->parent();
    const bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    // Example: switching off an object under an inactive parent gives false again, so the walk
    // ends here.
    if (now == activeInHierarchy_) return;  // the descendants' states follow from this one, unchanged
    activeInHierarchy_ = now;
    Scene& scene = Scene::Current();
    scene.FindablesChanged();
    if (now)
        for (auto& c : components_) scene.QueueStart(c.get());
    // Comes after this object's own state is stored, since each child reads it.
    for (Transform* child : transform_->children()) child->gameObject()->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Read before the refresh overwrites it; the scene is given the old state along with the
    // object.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy();
    if (!IsDestroyed()) Scene::Current().ActivationChanged(this, was);
}

Component* GameObject::AddComponentObject(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    // Owner, type slot and list entry are all set before the scene is told, because Awake may run
    // from that call and use them. The typeid of *raw gives the actual class even when a factory
    // returned a plain Component pointer. The raw pointer outlives the move, which passes on
    // ownership but leaves the component where it is.
    raw->gameObject_ = this;
    raw->typeSlot_ = component_cast_internal::TypeSlotOf(typeid(*raw));
    components_.push_back(std::move(c));
    Scene::Current().OnComponentAdded(raw);
    return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
    const TypeInfo* info = TypeRegistry::Get().Find(typeName);
    if (!info) {
        Log::Error("AddComponent: unknown component type '" + typeName + "' on '" + name + "'");
        return nullptr;
    }
    return AddComponentObject(info->factory());
}

namespace {

// Calls the method on every component of o that has it; returns how many received it.
int Deliver(GameObject* o, const std::string& method, const Value& arg) {
    if (o->IsDestroyed() || o->isTemplate() || !o->activeInHierarchy()) return 0;
    const TypeRegistry& reg = TypeRegistry::Get();
    // Gathered before the first call, since a method may add components and reallocate the list.
    // One added meanwhile misses this message; one whose Ref no longer resolves is skipped and not
    // counted.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components())
        if (!c->IsDestroyed() && reg.HasMethod(*c, method)) targets.emplace_back(c.get());
    int n = 0;
    for (const auto& r : targets)
        if (Component* c = r.get()) {
            reg.Call(*c, method, arg);
            ++n;
        }
    return n;
}

// Called only after a count of zero, so no receiver has run that could have destroyed o.
void ReportNoReceiver(const GameObject* o, const std::string& method) {
    Log::Error("SendMessage " + method + " has no receiver! (object '" + o->name + "')");
}

}  // namespace

// An inactive object counts as having no receiver, so by default messaging one logs the error.
void GameObject::SendMessage(const std::string& method, const Value& arg, bool requireReceiver) {
    if (Deliver(this, method, arg) == 0 && requireReceiver) ReportNoReceiver(this, method);
}

void GameObject::SendMessageUpwards(const std::string& method, const Value& arg, bool requireReceiver) {
    int n = 0;
    std::vector<Ref<GameObject>> chain;
    // The route is fixed before any delivery, so a receiver that re-parents an object does not
    // alter who is reached.
    for (Transform* t = transform_; t; t = t->parent()) chain.emplace_back(t->gameObject());
    for (auto& r : chain)
        if (GameObject* o = r.get()) n += Deliver(o, method, arg);
    if (n == 0 && requireReceiver) ReportNoReceiver(this, method);
}

void GameObject::BroadcastMessage(const std::string& method, const Value& arg, bool requireReceiver) {
    std::vector<Ref<GameObject>> all;
    std::vector<const GameObject*> stack{this};
    while (!stack.empty()) {
        const GameObject* o = stack.back();
        stack.pop_back();
        all.emplace_back(o);
        const auto& kids = o->transform_->children();
        // Pushed in reverse so that the first child is popped first. For a root with children A
        // and B, where A has child A1, the order is root, A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
    int n = 0;
    for (auto& r : all)
        if (GameObject* o = r.get()) n += Deliver(o, method, arg);
    if (n == 0 && requireReceiver) ReportNoReceiver(this, method);
}

// Delivers to a copy of the object list and ignores the counts, so having no receiver is not an
// error.
void GameObject::BroadcastToAll(const std::string& method, const Value& arg) {
    std::vector<Ref<GameObject>> all;
    for (GameObject* o : Scene::Current().Objects()) all.emplace_back(o);
    for (auto& r : all)
        if (GameObject* o = r.get()) Deliver(o, method, arg);
}

// The finds below walk the scene's own list (live objects, templates among them) rather than a
// copy: they call nothing that could change it.
GameObject* GameObject::Find(const std::string& path) {
    // Splits at the first slash: "A/B/C" gives "A" and "B/C". The first part may match an object
    // at any depth, not just a root.
    std::string first = path.substr(0, path.find('/'));
    std::string rest = path.find('/') == std::string::npos ? "" : path.substr(path.find('/') + 1);
    for (GameObject* o : Scene::Current().order_) {
        if (o->isTemplate() || o->name != first || !o->activeInHierarchy()) continue;
        if (rest.empty()) return o;
        // If this object lacks the rest of the path, or what it leads to is inactive, the search
        // goes on to the next object of the same name.
        if (Transform* t = o->transform_->Find(rest); t && t->gameObject()->activeInHierarchy())
            return t->gameObject();
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
    for (GameObject* o : Scene::Current().order_)
        if (!o->isTemplate() && o->tag == tag && o->activeInHierarchy()) return o;
    return nullptr;
}

// Results follow the scene's list order; no match gives an empty vector.
std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
    std::vector<GameObject*> out;
    for (GameObject* o : Scene::Current().order_)
        if (!o->isTemplate() && o->tag == tag && o->activeInHierarchy()) out.push_back(o);
    return out;
}

}  // namespace zd
