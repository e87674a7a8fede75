#pragma once
// Scene objects: a name, a tag, a layer (0-31), an active flag, a transform (always the first
// component) and more components. Objects are owned by the scene; parents own nothing.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/component.h"
#include "engine/component_cast.h"
#include "engine/transform.h"

namespace zd {

class GameObject : public Object {
  public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    /// Creates a live object at the root of the scene (active, with a transform).
    static GameObject* Create(const std::string& name = "GameObject");

    bool activeSelf() const { return activeSelf_; }
    /// Active and every ancestor active. Kept up to date by SetActive and re-parenting, as it is asked
    /// for every object several times a frame.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    /// Changes the active flag; OnEnable/OnDisable (and first Awake) run on the subtree's components
    /// whose active-in-hierarchy state changes. Template objects change the flag only.
    void SetActive(bool active);

    Transform* transform() const { return transform_; }
    /// True for objects of a loaded template tree: never updated, found or messaged; copied by
    /// Instantiate.
    bool isTemplate() const { return template_; }

    /// Adds a component of a registered type; Awake/OnEnable run at once if the object is active.
    template <class T>
    T* AddComponent() {
        static_assert(std::is_base_of_v<Component, T>);
        return static_cast<T*>(AddComponentObject(std::make_unique<T>()));
    }
    /// Adds a component by registered type name; null (and an error line) for an unknown name.
    Component* AddComponent(const std::string& typeName);

    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->IsDestroyed())
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return out;
    }
    /// Depth first, this object first; inactive objects only with includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    /// This object, then each ancestor.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    /// Calls `method` on every component of this object that has it. With no receiver and
    /// `requireReceiver`, an error line is logged. Inactive objects receive nothing.
    void SendMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = true);
    /// This object, then each ancestor.
    void SendMessageUpwards(const std::string& method, const Value& arg = {}, bool requireReceiver = true);
    /// This object and every descendant.
    void BroadcastMessage(const std::string& method, const Value& arg = {}, bool requireReceiver = false);

    /// The first active object with this name (a path "A/B" walks children), or null.
    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
    /// Reaches every active object of the scene (a broadcast to all objects).
    static void BroadcastToAll(const std::string& method, const Value& arg = {});

  private:
    friend class Scene;
    friend class Transform;
    GameObject() = default;
    Component* AddComponentObject(std::unique_ptr<Component> c);
    /// Recomputes the active-in-hierarchy state from the flag and the parent's state, and that of
    /// the descendants whose state follows from it.
    void RefreshActiveInHierarchy();

    std::vector<std::unique_ptr<Component>> components_;
    Transform* transform_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool template_ = false;
    bool keepAlive_ = false;
    size_t order_ = 0;  // creation order, for stable finds
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
        for (T* t : child->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_ ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace zd
