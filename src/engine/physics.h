#pragma once
// Colliders, ray casts and trigger overlaps. Box colliders are UI rectangles (a box in the object's
// local space); mesh colliders use a mesh's triangles and report the hit's texture coordinate.
// Trigger-overlap reports run once per fixed step between enabled colliders on active objects where
// at least one is a trigger: OnTriggerEnter on the first step they overlap, OnTriggerStay on later
// ones, OnTriggerExit when they part (or one is disabled or destroyed).
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/mesh.h"

namespace zd {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // normalised
    Vector3 GetPoint(float d) const { return origin + direction * d; }
};

class Collider : public Component {
  public:
    bool isTrigger = false;
    /// Distance along the ray to the nearest hit (and the texture coordinate there), or false.
    virtual bool Intersect(const Ray& ray, float& distance, Vector2& uv) const = 0;
    /// The collider's outline in world space projected on the screen plane (x, y), as a polygon.
    virtual std::vector<Vector2> WorldOutline() const = 0;
};

class BoxCollider : public Collider {
    ZD_COMPONENT("BoxCollider")
  public:
    Vector3 center;
    Vector3 size{1, 1, 0};
    bool Intersect(const Ray& ray, float& distance, Vector2& uv) const override;
    std::vector<Vector2> WorldOutline() const override;
    static void Describe(TypeBuilder<BoxCollider>& t);
};

class MeshCollider : public Collider {
    ZD_COMPONENT("MeshCollider")
  public:
    /// Taken from the object's mesh holder when added, if not set.
    MeshPtr sharedMesh;
    bool Intersect(const Ray& ray, float& distance, Vector2& uv) const override;
    std::vector<Vector2> WorldOutline() const override;
    static void Describe(TypeBuilder<MeshCollider>& t);

  protected:
    void Awake() override;
};

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    Vector2 textureCoord;
    Transform* transform() const { return collider ? collider->transform() : nullptr; }
};

struct PhysicsState {
    std::set<std::pair<InstanceId, InstanceId>> overlapping;  // trigger pairs seen last step
    /// Replaces ray casts (tools that replay recorded hits); null = real casts.
    std::function<bool(const Ray&, RaycastHit&, float, int)> raycastOverride;
    /// One fixed step of trigger-overlap reports.
    void Step();
};

class Physics {
  public:
    static constexpr int kAllLayers = -1;
    /// The nearest hit of colliders on active objects whose layer is in `layerMask`.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = 1e30f,
                        int layerMask = kAllLayers);
    /// Every hit, nearest first.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = 1e30f,
                                              int layerMask = kAllLayers);
};

}  // namespace zd
