/*
 * Maintains the parent and child links of the hierarchy and derives world values by walking up
 * them at each call, with no cached matrix to keep in step. A link is held on both sides, in
 * parent_ and in the parent's children_, so SetParent changes the two together before it refreshes
 * the active state and informs the scene.
 */
#include "engine/transform.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/type_registry.h"
#include "platform/log.h"

namespace zd {

void Transform::Describe(TypeBuilder<Transform>&) {}

void Transform::SetParent(Transform* newParent) {
    if (newParent == parent_) return;
    // IsChildOf also counts the object itself. A loop in the links would make the walks up parent_
    // endless.
    if (newParent && (newParent == this || newParent->IsChildOf(this))) {
        Log::Error("SetParent: '" + name() + "' cannot become a child of its own descendant");
        return;
    }
    GameObject* o = gameObject();
    // Must be read before the links change, since ActivationChanged below is given the old state.
    bool was = o->activeInHierarchy();
    if (parent_) {
        auto& s = parent_->children_;
        s.erase(std::remove(s.begin(), s.end(), this), s.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    o->RefreshActiveInHierarchy();
    // Moving under an inactive (or active) parent changes whether the object is active.
    Scene::Current().ActivationChanged(o, was);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) {
        Log::Error("Transform child out of bounds: " + std::to_string(index) + " of '" + name() + "'");
        return nullptr;
    }
    return children_[index];
}

Transform* Transform::Find(const std::string& path) const {
    std::string first = path.substr(0, path.find('/'));
    bool last = path.find('/') == std::string::npos;
    for (Transform* c : children_)
        if (c->name() == first) {
            if (last) return c;
            // A failed search goes on to the next child of the same name: with two children "a",
            // only the second holding "b", the path "a/b" is still found.
            if (Transform* t = c->Find(path.substr(path.find('/') + 1))) return t;
        }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    s.push_back(this);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Matrix4 Transform::localToWorldMatrix() const {
    Matrix4 m = Matrix4::TRS(localPosition, localEulerAngles, localScale);
    // Each parent multiplies from the left, so for a root R, parent P and this object C the result
    // is R * P * C.
    for (const Transform* p = parent_; p; p = p->parent_)
        m = Matrix4::TRS(p->localPosition, p->localEulerAngles, p->localScale) * m;
    return m;
}

void Transform::SetPosition(Vector3 p) {
    localPosition = parent_ ? parent_->InverseTransformPoint(p) : p;
}

Vector3 Transform::lossyScale() const {
    Vector3 s = localScale;
    // Scales multiply per axis and rotations are ignored: (1, 2, 1) under (3, 1, 1) gives (3, 2,
    // 1).
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale);
    return s;
}

}  // namespace zd
