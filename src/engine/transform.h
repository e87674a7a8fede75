#pragma once
// Position, Euler rotation (degrees) and scale relative to the parent, and the object's place in
// the hierarchy. Children keep their order; the world matrix is the parents' matrices in turn.
#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace zd {

class Transform : public Component {
    ZD_COMPONENT("Transform")
  public:
    Vector3 localPosition;
    Vector3 localEulerAngles;
    Vector3 localScale = Vector3::one();

    static void Describe(TypeBuilder<Transform>& t);

    Transform* parent() const { return parent_; }
    /// Re-parents, keeping the local values (the object's place on screen follows the new parent).
    /// Null puts it at the root. Refuses (with an error) to make an object its own ancestor.
    void SetParent(Transform* newParent);
    const std::vector<Transform*>& children() const { return children_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    /// The direct child with this name, or a path "a/b".
    Transform* Find(const std::string& name) const;
    int GetSiblingIndex() const;
    void SetAsLastSibling();
    bool IsChildOf(const Transform* ancestor) const;
    Transform* root();

    Matrix4 localToWorldMatrix() const;
    Matrix4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
    Vector3 position() const { return localToWorldMatrix().MultiplyPoint({}); }
    /// Moves the object so its world position is `p`.
    void SetPosition(Vector3 p);
    Vector3 lossyScale() const;
    Vector3 TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return worldToLocalMatrix().MultiplyPoint(p); }

  private:
    friend class Scene;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace zd
