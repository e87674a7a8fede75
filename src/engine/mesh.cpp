/*
 * Empties meshes, works out their normals, builds a quad, and lists the mesh components' fields by
 * name for the type registry.
 */
#include "engine/mesh.h"

#include "engine/type_registry.h"

namespace zd {

void Mesh::Clear() {
    vertices.clear();
    uv.clear();
    triangles.clear();
    normals.clear();
    tangents.clear();
}

void Mesh::RecalculateNormals() {
    normals.assign(vertices.size(), Vector3{});
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        int a = triangles[i], b = triangles[i + 1], c = triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= (int)vertices.size() || b >= (int)vertices.size() ||
            c >= (int)vertices.size())
            continue;
        // Left unnormalised on purpose of weighting: the length is twice the triangle's area, so
        // larger faces count for more in the sum.
        Vector3 n = Vector3::Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
        normals[a] = normals[a] + n;
        normals[b] = normals[b] + n;
        normals[c] = normals[c] + n;
    }
    // A vertex that no valid triangle uses keeps a zero normal, as normalized() maps zero to zero.
    for (auto& n : normals) n = n.normalized();
}

std::shared_ptr<Mesh> Mesh::Quad(float w, float h) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{-w / 2, -h / 2, 0}, {-w / 2, h / 2, 0}, {w / 2, h / 2, 0}, {w / 2, -h / 2, 0}};
    m->uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // Both triangles wind the same way, giving the normal (0, 0, -1) for positive w and h.
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->RecalculateNormals();
    return m;
}

void MeshFilter::Describe(TypeBuilder<MeshFilter>& t) {
    t.Field("mesh", &MeshFilter::mesh);
}

void MeshRenderer::Describe(TypeBuilder<MeshRenderer>& t) {
    t.Field("material", &MeshRenderer::material).Field("sortingOrder", &MeshRenderer::sortingOrder);
}

}  // namespace zd
