/*
 * Fits the UI camera to the window and converts points between world, frame and screen space.
 * UIRoot::Apply writes the orthographicSize into the root's camera on Start and on each Update;
 * UIView::For later reads it from whichever camera FindUICamera picks. The static conversions
 * build a fresh view on each call, so after a window resize they combine the new frame size with
 * the old camera size until Apply has run again.
 */
#include "ui/ui_root.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/type_registry.h"

namespace zd {
namespace {

// The camera's placement without its scale, which the camera ignores.
Matrix4 UnitAxes(Matrix4 m) {
    // The first index is the column. Column 3, the position, is left alone, and an axis of almost
    // no length stays as it is to avoid dividing by zero.
    for (int c = 0; c < 3; ++c) {
        const float len = Vector3{m.m[c][0], m.m[c][1], m.m[c][2]}.magnitude();
        if (len > 1e-12f)
            for (int r = 0; r < 3; ++r) m.m[c][r] /= len;
    }
    return m;
}

}  // namespace

UIView UIView::For(const Camera* camera, int frameWidth, int frameHeight) {
    UIView v;
    v.frameWidth = static_cast<float>(std::max(1, frameWidth));
    v.frameHeight = static_cast<float>(std::max(1, frameHeight));
    if (camera) {
        v.viewToWorld = UnitAxes(camera->transform()->localToWorldMatrix());
        v.worldToView = v.viewToWorld.InverseAffine();
        v.orthographicSize = camera->orthographicSize;
    } else {
        v.orthographicSize = UIRoot::FitOrthographicSize(v.frameWidth, v.frameHeight);
    }
    // The negated test also catches NaN; pixelsPerUnit divides by this value, so it must be above
    // zero.
    if (!(v.orthographicSize > 0)) v.orthographicSize = 360;
    return v;
}

Affine UIView::ToFrame(const Matrix4& localToWorld) const {
    const Matrix4 m = worldToView * localToWorld;
    const float s = pixelsPerUnit();
    // View x, y to frame pixels: the centre of the frame, y turned downwards.
    const Affine viewToFrame{s, 0, 0, -s, frameWidth / 2, frameHeight / 2};
    // Takes the x and y axes and the position, and drops z: depth does not alter where a point
    // lands in an orthographic view.
    const Affine local{m.m[0][0], m.m[0][1], m.m[1][0], m.m[1][1], m.m[3][0], m.m[3][1]};
    return viewToFrame * local;
}

Vector2 UIView::WorldToFrame(Vector3 world) const {
    const Vector3 p = worldToView.MultiplyPoint(world);
    const float s = pixelsPerUnit();
    // On a 1280 x 720 frame with orthographicSize 360 one unit is one pixel, so view point (100,
    // 50) lands at (740, 310). WorldToScreen then gives (740, 410), and ScreenToWorld undoes that.
    return {frameWidth / 2 + p.x * s, frameHeight / 2 - p.y * s};
}

Vector2 UIView::WorldToScreen(Vector3 world) const {
    const Vector2 f = WorldToFrame(world);
    return {f.x, frameHeight - f.y};
}

Vector3 UIView::ScreenToWorld(Vector2 screen) const {
    const float s = pixelsPerUnit();
    return viewToWorld.MultiplyPoint({(screen.x - frameWidth / 2) / s, (screen.y - frameHeight / 2) / s, 0});
}

void UIRoot::Describe(TypeBuilder<UIRoot>& t) {
    t.Field("manualWidth", &UIRoot::manualWidth).Field("manualHeight", &UIRoot::manualHeight);
}

float UIRoot::FitOrthographicSize(float width, float height, float designWidth, float designHeight) {
    width = std::max(1.0f, width);
    height = std::max(1.0f, height);
    designWidth = std::max(1.0f, designWidth);
    designHeight = std::max(1.0f, designHeight);
    // Wider than the design: the height fits. Otherwise the width fits and the height follows.
    if (width / height >= designWidth / designHeight) return designHeight / 2;
    // A 1024 x 768 window with the 1280 x 720 design gives 640 * 768 / 1024 = 480, so 960 units
    // show vertically and exactly 1280 across.
    return designWidth / 2 * height / width;
}

namespace {
// The first enabled camera in GetComponentsInChildren's order (depth first, active objects only),
// without gathering every camera of the tree first: the root asks each frame.
Camera* FirstEnabledCamera(const GameObject* o) {
    // An inactive object ends the search for its whole subtree.
    if (!o->activeInHierarchy()) return nullptr;
    for (const auto& c : o->components())
        if (!c->IsDestroyed())
            if (Camera* cam = ComponentCast<Camera>(c.get()); cam && cam->enabled()) return cam;
    for (const Transform* child : o->transform()->children())
        if (Camera* cam = FirstEnabledCamera(child->gameObject())) return cam;
    return nullptr;
}
}  // namespace

Camera* UIRoot::camera() const {
    // A camera on the root's own object is taken without checking that it is enabled; only the
    // search below checks that.
    if (Camera* c = GetComponent<Camera>()) return c;
    return FirstEnabledCamera(gameObject());
}

void UIRoot::Apply() {
    if (Camera* c = camera())
        c->orthographicSize =
            FitOrthographicSize(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()),
                                static_cast<float>(manualWidth), static_cast<float>(manualHeight));
}

Camera* UIRoot::FindUICamera() {
    // A tagged object whose camera is missing or disabled does not end the search; it falls
    // through to the root's camera, then the main one.
    if (GameObject* o = GameObject::FindWithTag("Camera"))
        if (Camera* c = o->GetComponent<Camera>(); c && c->enabled()) return c;
    if (UIRoot* root = Scene::Current().FindObjectOfType<UIRoot>())
        if (Camera* c = root->camera()) return c;
    return Camera::main();
}

UIView UIRoot::View(int frameWidth, int frameHeight) {
    return UIView::For(FindUICamera(), frameWidth, frameHeight);
}

Vector3 UIRoot::ScreenToWorld(Vector2 screen) {
    return View(Screen::width(), Screen::height()).ScreenToWorld(screen);
}

Vector2 UIRoot::WorldToScreen(Vector3 world) {
    return View(Screen::width(), Screen::height()).WorldToScreen(world);
}

}  // namespace zd
