/*
 * Answers ray casts and reports trigger overlaps, both by asking each enabled collider for its own
 * geometry. Ray casts call Intersect, which yields a world-space distance, so that hits on
 * differently scaled objects can be sorted together. PhysicsState::Step instead compares flat
 * world outlines pairwise and checks the result against the pairs kept from the step before, which
 * decides between enter, stay and exit. Nothing else is carried from one step to the next, and
 * colliders are collected afresh for each query.
 */
#include "engine/physics.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace zd {

void BoxCollider::Describe(TypeBuilder<BoxCollider>& t) {
    t.Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size)
        .Field("isTrigger", &BoxCollider::isTrigger);
}

void MeshCollider::Describe(TypeBuilder<MeshCollider>& t) {
    t.Field("sharedMesh", &MeshCollider::sharedMesh).Field("isTrigger", &MeshCollider::isTrigger);
}

// Takes the filter's mesh once and just when none is set; a mesh given to the filter later is not
// followed. With no filter the collider stays without a mesh, and then it is never hit and has an
// empty outline.
void MeshCollider::Awake() {
    if (!sharedMesh)
        if (auto* f = GetComponent<MeshFilter>()) sharedMesh = f->mesh;
}

// Slab test in the box's local space: the ray is cut against the two planes of each axis, and
// tmin..tmax is the stretch inside all slabs so far. For size (100, 50, 0) at the centre, a local
// ray from (25, 0, -10) along +z passes the x and y checks, then z gives tmin = tmax = 10 and uv
// (0.75, 0.5).
bool BoxCollider::Intersect(const Ray& ray, float& distance, Vector2& uv) const {
    Matrix4 toWorld = transform()->localToWorldMatrix();
    Matrix4 toLocal = toWorld.InverseAffine();
    Vector3 o = toLocal.MultiplyPoint(ray.origin);
    // Not normalised again, so that t means the same point on the local ray as on the world ray.
    Vector3 d = toLocal.MultiplyVector(ray.direction);
    Vector3 lo = center - size * 0.5f, hi = center + size * 0.5f;
    float tmin = -1e30f, tmax = 1e30f;
    const float oa[3] = {o.x, o.y, o.z}, da[3] = {d.x, d.y, d.z};
    const float la[3] = {lo.x, lo.y, lo.z}, ha[3] = {hi.x, hi.y, hi.z};
    for (int a = 0; a < 3; ++a) {
        // A ray parallel to this pair of planes never crosses them: it either runs between them
        // all the way or misses. Dividing by da[a] would break down here.
        if (std::fabs(da[a]) < 1e-12f) {
            if (oa[a] < la[a] - 1e-6f || oa[a] > ha[a] + 1e-6f) return false;
            continue;
        }
        float t1 = (la[a] - oa[a]) / da[a], t2 = (ha[a] - oa[a]) / da[a];
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    // A negative tmin means the ray starts inside the box, so the exit point is taken; if that is
    // negative too, the box lies behind the ray.
    float t = tmin >= 0 ? tmin : tmax;
    if (t < 0) return false;
    Vector3 local = o + d * t;
    Vector3 world = toWorld.MultiplyPoint(local);
    // Measured between world points, because t is a world distance just when the ray's direction
    // has length 1.
    distance = (world - ray.origin).magnitude();
    // An axis of size 0 has no width to divide by, so the middle is reported.
    uv = {size.x != 0 ? (local.x - lo.x) / size.x : 0.5f, size.y != 0 ? (local.y - lo.y) / size.y : 0.5f};
    return true;
}

// The four corners go round the rectangle in order, since Overlap treats neighbours in the list as
// edges. The box's depth, size.z, plays no part.
std::vector<Vector2> BoxCollider::WorldOutline() const {
    Matrix4 m = transform()->localToWorldMatrix();
    Vector3 h = size * 0.5f;
    std::vector<Vector2> out;
    for (Vector3 c :
         {Vector3{-h.x, -h.y, 0}, Vector3{-h.x, h.y, 0}, Vector3{h.x, h.y, 0}, Vector3{h.x, -h.y, 0}}) {
        Vector3 p = m.MultiplyPoint(center + c);
        out.push_back({p.x, p.y});
    }
    return out;
}

// Tests each triangle in world space and keeps the nearest hit. The distance is the ray parameter
// t itself, so the ray's direction must have length 1.
bool MeshCollider::Intersect(const Ray& ray, float& distance, Vector2& uv) const {
    if (!sharedMesh) return false;
    const Mesh& mesh = *sharedMesh;
    Matrix4 m = transform()->localToWorldMatrix();
    bool found = false;
    float best = 1e30f;
    const int nv = static_cast<int>(mesh.vertices.size());
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        int ia = mesh.triangles[i], ib = mesh.triangles[i + 1], ic = mesh.triangles[i + 2];
        if (ia < 0 || ib < 0 || ic < 0 || ia >= nv || ib >= nv || ic >= nv) continue;
        Vector3 a = m.MultiplyPoint(mesh.vertices[ia]);
        Vector3 b = m.MultiplyPoint(mesh.vertices[ib]);
        Vector3 c = m.MultiplyPoint(mesh.vertices[ic]);
        // Two-sided ray-triangle test with barycentric coordinates.
        Vector3 e1 = b - a, e2 = c - a;
        Vector3 p = Vector3::Cross(ray.direction, e2);
        float det = Vector3::Dot(e1, p);
        // The ray runs along the triangle's plane, or the triangle has no area. The sign of det is
        // ignored, which is what makes both faces count.
        if (std::fabs(det) < 1e-12f) continue;
        float inv = 1.0f / det;
        Vector3 s = ray.origin - a;
        float u = Vector3::Dot(s, p) * inv;
        // The small tolerance keeps a ray that strikes the edge shared by two triangles from
        // slipping between them.
        if (u < -1e-6f || u > 1 + 1e-6f) continue;
        Vector3 q = Vector3::Cross(s, e1);
        float v = Vector3::Dot(ray.direction, q) * inv;
        if (v < -1e-6f || u + v > 1 + 1e-6f) continue;
        float t = Vector3::Dot(e2, q) * inv;
        if (t < 0 || t >= best) continue;
        best = t;
        found = true;
        // Texture coordinates are usable just when there is one per vertex. The corners weigh w, u
        // and v: with (0, 0), (0, 1), (1, 1) and u = 0.25, v = 0.5, the result is (0.5, 0.75).
        if (mesh.uv.size() == mesh.vertices.size()) {
            Vector2 ua = mesh.uv[ia], ub = mesh.uv[ib], uc = mesh.uv[ic];
            float w = 1 - u - v;
            uv = {ua.x * w + ub.x * u + uc.x * v, ua.y * w + ub.y * u + uc.y * v};
        } else {
            uv = {};
        }
    }
    if (found) distance = best;
    return found;
}

// Gives the upright rectangle around the transformed vertices, not the mesh's true shape, so a
// rotated mesh can report overlaps in its empty corners.
std::vector<Vector2> MeshCollider::WorldOutline() const {
    if (!sharedMesh || sharedMesh->vertices.empty()) return {};
    Matrix4 m = transform()->localToWorldMatrix();
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (Vector3 v : sharedMesh->vertices) {
        Vector3 p = m.MultiplyPoint(v);
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    return {{x0, y0}, {x0, y1}, {x1, y1}, {x1, y0}};
}

namespace {

bool InMask(const Collider* c, int mask) {
    // Layer 5 is matched by mask 32. The & 31 keeps the shift within the int's width, so layer 33
    // counts as layer 1.
    return (mask & (1 << (c->gameObject()->layer & 31))) != 0;
}

std::vector<Collider*> LiveColliders() {
    std::vector<Collider*> out = Scene::Current().FindObjectsOfType<Collider>();
    std::erase_if(out, [](const Collider* c) { return !c->enabled(); });
    return out;
}

// Separating-axis test for two convex outlines.
bool Overlap(const std::vector<Vector2>& a, const std::vector<Vector2>& b) {
    if (a.size() < 3 || b.size() < 3) return false;
    for (const auto* poly : {&a, &b}) {
        for (size_t i = 0; i < poly->size(); ++i) {
            Vector2 p = (*poly)[i], q = (*poly)[(i + 1) % poly->size()];
            // Perpendicular to the edge. It need not have length 1, as both outlines' projections
            // are stretched alike.
            Vector2 axis{-(q.y - p.y), q.x - p.x};
            float amin = 1e30f, amax = -1e30f, bmin = 1e30f, bmax = -1e30f;
            for (Vector2 v : a) {
                float d = v.x * axis.x + v.y * axis.y;
                amin = std::min(amin, d), amax = std::max(amax, d);
            }
            for (Vector2 v : b) {
                float d = v.x * axis.x + v.y * axis.y;
                bmin = std::min(bmin, d), bmax = std::max(bmax, d);
            }
            // One gap on any axis proves the outlines apart. Touching counts as overlap: ranges
            // 0..10 and 10..20 are not separated.
            if (amax < bmin || bmax < amin) return false;
        }
    }
    return true;
}

}  // namespace

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    for (Collider* c : LiveColliders()) {
        if (!InMask(c, layerMask)) continue;
        RaycastHit h;
        if (!c->Intersect(ray, h.distance, h.textureCoord) || h.distance > maxDistance) continue;
        h.collider = c;
        h.point = ray.GetPoint(h.distance);
        hits.push_back(h);
    }
    // The sort is stable, so hits at equal distance stay in the order the colliders were
    // collected.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // An override answers the whole call, mask and distance included; RaycastAll does not consult
    // it. Without one, a miss leaves `hit` as it was.
    if (auto& o = Engine::Get().physics.raycastOverride) return o(ray, hit, maxDistance, layerMask);
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

void PhysicsState::Step() {
    std::vector<Collider*> cols = LiveColliders();
    // Only pairs with a trigger are tested, so an outline is worked out when such a pair first needs it.
    std::vector<std::vector<Vector2>> outlines(cols.size());
    std::vector<bool> outlined(cols.size(), false);
    auto outline = [&](size_t i) -> const std::vector<Vector2>& {
        if (!outlined[i]) {
            outlines[i] = cols[i]->WorldOutline();
            outlined[i] = true;
        }
        return outlines[i];
    };
    std::set<std::pair<InstanceId, InstanceId>> now;
    for (size_t i = 0; i < cols.size(); ++i)
        for (size_t j = i + 1; j < cols.size(); ++j) {
            if (!cols[i]->isTrigger && !cols[j]->isTrigger) continue;
            if (cols[i]->gameObject() == cols[j]->gameObject()) continue;
            if (!Overlap(outline(i), outline(j))) continue;
            InstanceId a = cols[i]->GetInstanceID(), b = cols[j]->GetInstanceID();
            // The smaller id goes first, so ids 7 and 3 make the key {3, 7} whatever order the
            // colliders come in, and the pair can be found again next step.
            now.insert({std::min(a, b), std::max(a, b)});
        }
    // Works from ids and looks both up on each call, because an earlier callback may have
    // destroyed either collider. `other` can therefore reach the callback as null, notably on
    // exit. The kinds are 0 enter, 1 stay and 2 exit.
    auto notify = [](InstanceId self, InstanceId other, int kind) {
        auto* c = dynamic_cast<Collider*>(Object::FindById(self));
        auto* o = dynamic_cast<Collider*>(Object::FindById(other));
        if (!c || c->IsDestroyed()) return;
        // Copied as references first: a callback may add or remove components, which would upset a
        // loop over the live list.
        std::vector<Ref<Component>> targets;
        for (const auto& comp : c->gameObject()->components()) targets.emplace_back(comp.get());
        for (auto& r : targets) {
            Component* comp = r.get();
            if (!comp || !comp->isActiveAndEnabled()) continue;
            if (kind == 0)
                comp->OnTriggerEnter(o);
            else if (kind == 1)
                comp->OnTriggerStay(o);
            else
                comp->OnTriggerExit(o);
        }
    };
    for (const auto& p : overlapping)
        if (!now.count(p)) notify(p.first, p.second, 2), notify(p.second, p.first, 2);
    for (const auto& p : now) {
        int kind = overlapping.count(p) ? 1 : 0;
        notify(p.first, p.second, kind);
        notify(p.second, p.first, kind);
    }
    // Replaced last, since the loops above need the previous step's pairs.
    overlapping = std::move(now);
}

}  // namespace zd
