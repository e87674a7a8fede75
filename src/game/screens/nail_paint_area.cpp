#include "game/screens/nail_paint_area.h"

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/mesh.h"
#include "engine/physics.h"
#include "platform/log.h"
#include "ui/ui_widget.h"

namespace zd {

void NailPaintArea::Awake() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = gameObject()->AddComponent<MeshFilter>();
    if (!filter->mesh) filter->mesh = std::make_shared<Mesh>();
    auto* collider = GetComponent<MeshCollider>();
    if (!collider) collider = gameObject()->AddComponent<MeshCollider>();
    collider->sharedMesh = filter->mesh;
    Fit();
}

void NailPaintArea::Fit() {
    const UIWidget* w = nail.get();
    auto* filter = GetComponent<MeshFilter>();
    if (!w || !filter || !filter->mesh) {
        if (!warned_)
            Log::Error("NailPaintArea on '" + gameObject()->name + "': no nail widget or mesh to fit");
        warned_ = true;
        return;
    }
    // Corners in the order the painter's own quad uses: bottom-left, top-left, top-right,
    // bottom-right, so (0, 0) is the canvas's bottom-left pixel.
    const auto corners = w->worldCorners();
    Mesh& mesh = *filter->mesh;
    mesh.vertices.resize(4);
    // The widget lies in the camera's own plane; the quad goes just in front of the camera, where
    // the painter's rays start, over the same points of the screen.
    const Camera* cam = Camera::main();
    for (size_t k = 0; k < 4; ++k) {
        Vector3 p = corners[k];
        if (cam) {
            const Vector3 screen = cam->WorldToScreenPoint(p);
            p = cam->ScreenToWorldPoint({screen.x, screen.y, cam->nearClipPlane + 0.1f});
        }
        mesh.vertices[k] = transform()->InverseTransformPoint(p);
    }
    if (mesh.uv.size() != 4) {
        mesh.uv = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        mesh.triangles = {0, 1, 2, 0, 2, 3};
        mesh.tangents.assign(4, Vector4{1, 0, 0, -1});
    }
    mesh.RecalculateNormals();
    if (auto* collider = GetComponent<MeshCollider>()) collider->sharedMesh = filter->mesh;
}

}  // namespace zd
