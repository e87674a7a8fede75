#pragma once
// An orthographic camera looking along its +z axis. Screen points are pixels, origin bottom-left;
// the camera covers the whole screen. `orthographicSize` is half the visible height in world units.
#include "engine/component.h"
#include "engine/physics.h"

namespace zd {

class Camera : public Component {
    ZD_COMPONENT("Camera")
  public:
    float orthographicSize = 360;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    float depth = 0;
    int cullingMask = -1;

    int pixelWidth() const;
    int pixelHeight() const;
    /// The ray from screen point (x, y) (z ignored) starting on the near plane.
    Ray ScreenPointToRay(Vector3 screen) const;
    /// The world point at screen (x, y) and distance z in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    /// Screen pixels (x, y) and the distance in front of the camera (z).
    Vector3 WorldToScreenPoint(Vector3 world) const;
    /// Renders once (the app's renderer draws the next frame); kept for code that asks.
    void Render();

    /// The first enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();

    static void Describe(TypeBuilder<Camera>& t);

  private:
    Matrix4 CameraToWorld() const;
};

}  // namespace zd
