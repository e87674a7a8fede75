#pragma once
// Every scene object and component is an Object with a run-unique id. References between them are
// `Ref<T>`: an id that is looked up each time, so a reference to a destroyed object reads as none
// instead of dangling.
#include <cstdint>
#include <string>

namespace zd {

using InstanceId = uint64_t;  // 0 = none

class Object {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    InstanceId GetInstanceID() const { return id_; }
    /// True once destroyed (immediately, or at the end of the frame for Destroy).
    bool IsDestroyed() const { return destroyed_; }

    /// The live object with this id, or null.
    static Object* FindById(InstanceId id);

  private:
    friend class Scene;
    InstanceId id_;
    bool destroyed_ = false;
};

/// A reference by id. `get()` is null when the target is gone or of another type.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(const T* target) : id_(target ? target->GetInstanceID() : 0) {}
    template <class U>
    Ref(const Ref<U>& other) : id_(other.id()) {}

    T* get() const {
        if (!id_) return nullptr;
        Object* o = Object::FindById(id_);
        if (!o || o->IsDestroyed()) return nullptr;
        return dynamic_cast<T*>(o);
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    InstanceId id() const { return id_; }
    void reset() { id_ = 0; }
    bool operator==(const Ref& o) const { return id_ == o.id_; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    /// Raw id form, used by the loader and the cloner.
    static Ref FromId(InstanceId id) {
        Ref r;
        r.id_ = id;
        return r;
    }

  private:
    InstanceId id_ = 0;
};

}  // namespace zd
