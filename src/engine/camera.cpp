/*
 * Converts between screen pixels and world points for an orthographic camera. Both directions use
 * the same scale-free camera matrix and the same half-height, so one undoes the other. Picking
 * rays build on the screen-to-world conversion, and the main camera is searched for in the current
 * scene on each call.
 */
#include "engine/camera.h"

#include "engine/engine.h"
#include "engine/type_registry.h"

namespace zd {

void Camera::Describe(TypeBuilder<Camera>& t) {
    t.Field("orthographicSize", &Camera::orthographicSize)
        .Field("nearClipPlane", &Camera::nearClipPlane)
        .Field("farClipPlane", &Camera::farClipPlane)
        .Field("depth", &Camera::depth)
        .Field("cullingMask", &Camera::cullingMask);
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}

Matrix4 Camera::CameraToWorld() const {
    // A camera's scale does not change what it sees.
    Matrix4 m = transform()->localToWorldMatrix();
    for (int c = 0; c < 3; ++c) {
        Vector3 axis{m.m[c][0], m.m[c][1], m.m[c][2]};
        float len = axis.magnitude();
        // A zero-length axis is left alone, as dividing by it would give NaN.
        if (len > 1e-12f)
            for (int r = 0; r < 3; ++r) m.m[c][r] /= len;
    }
    return m;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    // At least one pixel, so a zero-sized screen cannot divide by zero.
    float w = static_cast<float>(std::max(1, pixelWidth())),
          h = static_cast<float>(std::max(1, pixelHeight()));
    float aspect = w / h;
    // At 1280x720 with size 360, x = 960 maps to 0.5, then to 0.5 * 360 * 1.778 = 320 view units.
    Vector3 view{(s.x / w * 2 - 1) * orthographicSize * aspect, (s.y / h * 2 - 1) * orthographicSize, s.z};
    return CameraToWorld().MultiplyPoint(view);
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 v = CameraToWorld().InverseAffine().MultiplyPoint(world);
    float w = static_cast<float>(std::max(1, pixelWidth())),
          h = static_cast<float>(std::max(1, pixelHeight()));
    float aspect = w / h;
    return {(v.x / (orthographicSize * aspect) + 1) * 0.5f * w, (v.y / orthographicSize + 1) * 0.5f * h, v.z};
}

Ray Camera::ScreenPointToRay(Vector3 s) const {
    Vector3 origin = ScreenToWorldPoint({s.x, s.y, nearClipPlane});
    // The direction ignores the pixel: orthographic rays are parallel.
    Vector3 dir = CameraToWorld().MultiplyVector({0, 0, 1}).normalized();
    return {origin, dir};
}

void Camera::Render() {}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : Scene::Current().FindObjectsOfType<Camera>()) {
        if (!c->enabled()) continue;
        if (c->gameObject()->tag == "MainCamera") return c;
        if (!first) first = c;
    }
    return first;
}

}  // namespace zd
