#pragma once
// The root of the UI. The game is laid out on a 1280 x 720 design screen in UI units (world units,
// origin at the screen centre, y up). Each frame the root sets the UI camera's orthographicSize so
// the whole design fits the window keeping its aspect: a window wider than 16:9 fits the height
// (more room shows left and right), any other fits the width (more room shows above and below).
//
// UIView is the mapping the draw walker and the input use: world (UI units) to frame pixels (origin
// top-left, y down) and screen pixels (origin bottom-left, y up) and back, for one UI camera.
#include "engine/camera.h"
#include "engine/component.h"
#include "engine/math.h"
#include "render/affine.h"

namespace zd {

struct UIView {
    /// World to the camera's own axes (scale removed, as the camera ignores it).
    Matrix4 worldToView;
    Matrix4 viewToWorld;
    float orthographicSize = 360;
    float frameWidth = 1280;
    float frameHeight = 720;

    /// The view of `camera` on a frame of this size; with no camera, a camera at the origin whose
    /// size fits the design to the frame. Sizes below 1 count as 1.
    static UIView For(const Camera* camera, int frameWidth, int frameHeight);

    /// Frame pixels per world unit.
    float pixelsPerUnit() const { return frameHeight / (2 * orthographicSize); }
    /// Maps the z = 0 plane of a local space (given by its local-to-world matrix) to frame pixels.
    Affine ToFrame(const Matrix4& localToWorld) const;
    Vector2 WorldToFrame(Vector3 world) const;
    /// Screen pixels (bottom-left origin) of a world point.
    Vector2 WorldToScreen(Vector3 world) const;
    /// The world point seen at screen pixel `screen` (bottom-left origin), on the camera's plane.
    Vector3 ScreenToWorld(Vector2 screen) const;
};

class UIRoot : public Component {
    ZD_COMPONENT("UIRoot")
  public:
    /// The design screen in UI units.
    int manualWidth = 1280;
    int manualHeight = 720;

    static void Describe(TypeBuilder<UIRoot>& t);

    /// The orthographicSize that fits a design of designWidth x designHeight to a window of
    /// width x height pixels keeping its aspect. Sizes below 1 count as 1.
    static float FitOrthographicSize(float width, float height, float designWidth = 1280,
                                     float designHeight = 720);

    /// The camera this root drives: one on its own object, else the first in its children.
    Camera* camera() const;
    /// Sets the camera's orthographicSize for the current screen size now.
    void Apply();

    /// The UI camera: the camera on the object tagged "Camera", else a root's camera, else the
    /// main camera; null when the scene has none.
    static Camera* FindUICamera();
    /// The current view for a frame of this size (through FindUICamera).
    static UIView View(int frameWidth, int frameHeight);
    /// Screen pixels (bottom-left origin) to UI units and back, for the screen the game runs on.
    static Vector3 ScreenToWorld(Vector2 screen);
    static Vector2 WorldToScreen(Vector3 world);

  protected:
    void Start() override { Apply(); }
    void Update() override { Apply(); }
};

}  // namespace zd
