#pragma once
// Meshes (vertices, texture coordinates, triangles) and the components that show them.
#include <memory>
#include <vector>

#include "engine/component.h"
#include "engine/material.h"
#include "engine/math.h"

namespace zd {

class Mesh {
  public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<int> triangles;
    std::vector<Vector3> normals;
    std::vector<Vector4> tangents;

    void Clear();
    /// Face normals averaged per vertex.
    void RecalculateNormals();
    /// A quad from (-w/2, -h/2) to (w/2, h/2) with uv 0..1.
    static std::shared_ptr<Mesh> Quad(float width, float height);
};

using MeshPtr = std::shared_ptr<Mesh>;

/// Holds the mesh of an object.
class MeshFilter : public Component {
    ZD_COMPONENT("MeshFilter")
  public:
    MeshPtr mesh;
    static void Describe(TypeBuilder<MeshFilter>& t);
};

/// Draws something with a material; the render queue orders drawing.
class Renderer : public Component {
  public:
    MaterialPtr material;
    int sortingOrder = 0;
    const MaterialPtr& sharedMaterial() const { return material; }
};

/// Draws the object's mesh with its material (2D: as a textured quad in the frame).
class MeshRenderer : public Renderer {
    ZD_COMPONENT("MeshRenderer")
  public:
    static void Describe(TypeBuilder<MeshRenderer>& t);
};

}  // namespace zd
