/*
 * Turns touches and the mouse into press, drag, click and hover events on the topmost object under
 * the pointer. Update feeds input to Process, which keeps one Finger record per id from the moment
 * it goes down until it comes up. Move and Release work out what a record's motion or end means,
 * and Send delivers the event to the object's components. Handlers run inside Send and may change
 * objects or the finger list, so the order of state changes around each Send matters.
 */
#include "ui/ui_event_system.h"

#include <algorithm>
#include <limits>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/type_registry.h"
#include "platform/log.h"
#include "ui/ui_event_receiver.h"
#include "ui/ui_panel.h"
#include "ui/ui_widget.h"

namespace zd {

UIEventSystem* UIEventSystem::current = nullptr;
int UIEventSystem::currentTouchId = 0;
Vector2 UIEventSystem::currentScreenPosition;

namespace {

// What makes one hit drawn above another.
struct HitRank {
    int panelDepth = 0;
    InstanceId panelId = 0;
    bool hasWidget = false;
    int widgetDepth = 0;
    float distance = 0;

    // A strict order: two equal ranks are not above each other. Panels decide before widgets, so a
    // widget of depth 0 in a panel of depth 2 beats a widget of depth 50 in a panel of depth 1.
    bool Above(const HitRank& o) const {
        if (panelDepth != o.panelDepth) return panelDepth > o.panelDepth;
        if (panelId != o.panelId) return panelId > o.panelId;
        if (hasWidget != o.hasWidget) return hasWidget;
        if (widgetDepth != o.widgetDepth) return widgetDepth > o.widgetDepth;
        return distance < o.distance;
    }
};

// Ranks a hit, or returns false when a panel hides it there.
bool RankHit(const RaycastHit& hit, HitRank& rank) {
    GameObject* o = hit.collider->gameObject();
    bool nearest = true;
    // The first panel met on the way up gives the rank and must be enabled. Panels further up can
    // only clip the hit, so disabling one of them does not hide it. With no panel at all, depth
    // and id stay 0.
    for (const Transform* t = o->transform(); t; t = t->parent()) {
        auto* p = t->gameObject()->GetComponent<UIPanel>();
        if (!p) continue;
        if (nearest) {
            if (!p->enabled()) return false;
            rank.panelDepth = p->depth;
            rank.panelId = p->GetInstanceID();
            nearest = false;
        }
        if (!p->ClipContains(hit.point)) return false;
    }
    // The first enabled widget sets the depth; with none, hasWidget stays false and the hit ranks
    // below the panel's widgets.
    for (UIWidget* w : o->GetComponents<UIWidget>())
        if (w->enabled()) {
            rank.hasWidget = true;
            rank.widgetDepth = w->depth;
            break;
        }
    rank.distance = hit.distance;
    return true;
}

constexpr float kBehindCamera = 1e4f;

const char* MessageName(int e) {
    // Indexed by the Event enum, so both must keep the same order. Pairs such as Press and Release
    // share a name and differ in the bool Send passes. The null entry is Drag, which has no
    // message.
    static const char* names[] = {"OnPress", "OnPress",   "OnClick", "OnDragStart",
                                  nullptr,   "OnDragEnd", "OnHover", "OnHover"};
    return names[e];
}

}  // namespace

void UIEventSystem::Describe(TypeBuilder<UIEventSystem>& t) {
    t.Field("dragThreshold", &UIEventSystem::dragThreshold)
        .Field("eventReceiverMask", &UIEventSystem::eventReceiverMask)
        .Field("useMouse", &UIEventSystem::useMouse);
}

void UIEventSystem::Start() {
    // UpdateHover compares against this, so a mouse that has not moved since the start hovers
    // nothing.
    mouseAtStart_ = Input::mousePosition();
}

void UIEventSystem::OnDisable() {
    // Presses are dropped, not released: objects may be going away with us.
    fingers_.clear();
    // Hover is dropped without OnHover(false) too.
    hovered_.reset();
}

Vector3 UIEventSystem::ToWorld(Vector2 screen) const {
    const Camera* cam = GetComponent<Camera>();
    return cam ? cam->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vector3{screen.x, screen.y, 0};
}

GameObject* UIEventSystem::Pick(Vector2 screen, RaycastHit* hitOut) const {
    const Camera* cam = GetComponent<Camera>();
    if (!cam) return nullptr;
    Ray ray = cam->ScreenPointToRay({screen.x, screen.y, 0});
    // Start far behind the camera: everything the walker draws can be tapped, whatever the near
    // plane, and distances keep their order.
    ray.origin = ray.origin - ray.direction * kBehindCamera;
    // A layer must be in both masks; with the default of -1 the camera's culling mask alone
    // decides.
    const int mask = eventReceiverMask & cam->cullingMask;
    const RaycastHit* best = nullptr;
    HitRank bestRank;
    const std::vector<RaycastHit> hits = Physics::RaycastAll(ray, std::numeric_limits<float>::max(), mask);
    for (const RaycastHit& h : hits) {
        HitRank r;
        if (!RankHit(h, r)) continue;
        // On a full tie the earlier hit stays. The pointer into hits remains valid because the
        // vector does not change.
        if (!best || r.Above(bestRank)) {
            best = &h;
            bestRank = r;
        }
    }
    if (!best) return nullptr;
    if (hitOut) *hitOut = *best;
    return best->collider->gameObject();
}

bool UIEventSystem::IsPressed(const GameObject* o) const {
    if (!o) return false;
    for (const Finger& f : fingers_)
        if (!f.ignored && f.pressed.get() == o) return true;
    return false;
}

GameObject* UIEventSystem::hoveredObject() const {
    return hovered_.get();
}

// The result points into fingers_, so adding or erasing a finger can invalidate it.
UIEventSystem::Finger* UIEventSystem::FindFinger(int id) {
    for (Finger& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

void UIEventSystem::Update() {
    if (!GetComponent<Camera>()) {
        if (!warnedNoCamera_)
            Log::Error("UIEventSystem on '" + gameObject()->name + "' needs a Camera on its object");
        warnedNoCamera_ = true;
        return;
    }
    // Presses on objects that went away are dropped before anything else is looked at.
    for (Finger& f : fingers_) {
        GameObject* p = f.pressed.get();
        // The record stays with an empty press, which makes Move and Release return early until
        // the finger comes up.
        if (p && !p->activeInHierarchy()) f.pressed.reset();
    }
    const int touches = Input::touchCount();
    if (touches > 0) {
        for (int i = 0; i < touches; ++i) {
            const Touch t = Input::GetTouch(i);
            Process(t.fingerId, t.position, t.phase);
        }
        // Returning here also leaves the hovered object as it was while touches are down.
        return;
    }
    if (!useMouse) return;
    const Vector2 m = Input::mousePosition();
    // A button that goes down and up within one frame runs Began and then Ended, so a quick click
    // is not lost. Moved is skipped on the down frame, as Began has taken that position.
    if (Input::GetMouseButtonDown(0)) Process(kMouseFinger, m, TouchPhase::Began);
    if (Input::GetMouseButtonUp(0))
        Process(kMouseFinger, m, TouchPhase::Ended);
    else if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0))
        Process(kMouseFinger, m, TouchPhase::Moved);
    if (!Input::GetMouseButton(0)) UpdateHover(m);
}

void UIEventSystem::Process(int id, Vector2 screen, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        if (Finger* old = FindFinger(id)) {
            Release(*old, screen, false);
            fingers_.erase(fingers_.begin() + (old - fingers_.data()));
        }
        Finger f;
        f.id = id;
        f.startWorld = f.lastWorld = ToWorld(screen);
        GameObject* hit = Pick(screen);
        // Asked before this finger joins the list. An ignored finger still gets a record, so its
        // later phases are found and do nothing.
        if (hit && IsPressed(hit)) {
            f.ignored = true;
        } else {
            f.pressed = hit;
        }
        // Stored before the event goes out, so IsPressed is already true inside the OnPress
        // handler.
        fingers_.push_back(f);
        if (hit && !f.ignored) Send(hit, Event::Press, {}, id, screen);
        return;
    }
    Finger* f = FindFinger(id);
    if (!f) return;  // went down before we were listening
    if (phase == TouchPhase::Moved || phase == TouchPhase::Stationary) {
        Move(*f, screen);
        return;
    }
    // With a threshold of 10, a finger last seen 4 units away that ends at 15 starts its drag
    // here, so Release sends no click. A cancelled finger skips this step.
    if (phase == TouchPhase::Ended) Move(*f, screen);
    // Move may have run handlers that touched the list; find the finger again.
    if (Finger* g = FindFinger(id)) {
        // Release works on a copy after the record is gone, so handlers can change the list freely
        // and IsPressed no longer counts this finger.
        Finger done = *g;
        fingers_.erase(fingers_.begin() + (g - fingers_.data()));
        Release(done, screen, phase == TouchPhase::Ended);
    }
}

void UIEventSystem::Move(Finger& f, Vector2 screen) {
    const Vector3 world = ToWorld(screen);
    const Vector3 last = f.lastWorld;
    // Writes to f come before the first Send, and id is copied, because a handler that changes
    // fingers_ could leave f dangling.
    f.lastWorld = world;
    GameObject* p = f.pressed.get();
    if (f.ignored || !p) return;
    const int id = f.id;
    if (!f.dragging) {
        const Vector3 moved = world - f.startWorld;
        // Straight distance from the start, not path length. With a threshold of 10, positions 6,
        // 12 and 15 along x give nothing, then OnDragStart and OnDrag(12), then OnDrag(3), so the
        // deltas add up to the full movement.
        if (Vector2{moved.x, moved.y}.magnitude() < dragThreshold) return;
        f.dragging = true;
        Send(p, Event::DragStart, {}, id, screen);
        Send(p, Event::Drag, {moved.x, moved.y}, id, screen);
        return;
    }
    const Vector3 d = world - last;
    if (d.x != 0 || d.y != 0) Send(p, Event::Drag, {d.x, d.y}, id, screen);
}

// Sends OnDragEnd, then OnPress(false), then OnClick, reading f.pressed again in between because a
// handler may destroy the object. A click also needs Pick to find the same object again, so
// sliding off its edge by less than the threshold gives none.
void UIEventSystem::Release(Finger& f, Vector2 screen, bool canClick) {
    GameObject* p = f.pressed.get();
    if (f.ignored || !p) return;
    if (f.dragging) Send(p, Event::DragEnd, {}, f.id, screen);
    if (!f.pressed.get()) return;
    Send(p, Event::Release, {}, f.id, screen);
    if (canClick && !f.dragging && f.pressed.get() && p->activeInHierarchy() && Pick(screen) == p)
        Send(p, Event::Click, {}, f.id, screen);
}

void UIEventSystem::UpdateHover(Vector2 mouse) {
    if (!mouseMoved_) {
        if (mouse == mouseAtStart_) return;
        mouseMoved_ = true;
    }
    GameObject* now = Pick(mouse);
    GameObject* before = hovered_.get();
    if (now == before) return;
    // Updated before the events, so handlers asking hoveredObject() get the new object.
    hovered_ = now;
    if (before) Send(before, Event::HoverOut, {}, kMouseFinger, mouse);
    if (now) Send(now, Event::HoverIn, {}, kMouseFinger, mouse);
}

void UIEventSystem::Send(GameObject* o, Event e, Vector2 delta, int finger, Vector2 screen) {
    if (!o || o->IsDestroyed() || !o->activeInHierarchy()) return;
    // The outer values are saved and put back at the end, so a handler that sets off another event
    // finds its own finger and position again afterwards.
    UIEventSystem* outer = current;
    const int outerId = currentTouchId;
    const Vector2 outerPos = currentScreenPosition;
    current = this;
    currentTouchId = finger;
    currentScreenPosition = screen;

    const TypeRegistry& reg = TypeRegistry::Get();
    const char* message = MessageName(static_cast<int>(e));
    Value arg;
    if (e == Event::Press || e == Event::HoverIn) arg = true;
    if (e == Event::Release || e == Event::HoverOut) arg = false;
    // Handlers may add, remove or destroy components: walk a copy of references.
    std::vector<Ref<Component>> targets;
    for (const auto& c : o->components()) targets.emplace_back(c.get());
    for (const Ref<Component>& ref : targets) {
        Component* c = ref.get();
        if (!c) continue;
        // An earlier handler may have destroyed or hidden the object; the remaining components
        // then get nothing. The break still reaches the restore below.
        if (o->IsDestroyed() || !o->activeInHierarchy()) break;
        if (auto* r = dynamic_cast<UIEventReceiver*>(c)) {
            // A disabled receiver is skipped altogether and does not fall back to messages.
            if (!c->isActiveAndEnabled()) continue;
            switch (e) {
                case Event::Press:
                    r->OnPress(true);
                    break;
                case Event::Release:
                    r->OnPress(false);
                    break;
                case Event::Click:
                    r->OnClick();
                    break;
                case Event::DragStart:
                    r->OnDragStart();
                    break;
                case Event::Drag:
                    r->OnDrag(delta);
                    break;
                case Event::DragEnd:
                    r->OnDragEnd();
                    break;
                case Event::HoverIn:
                    r->OnHover(true);
                    break;
                case Event::HoverOut:
                    r->OnHover(false);
                    break;
            }
        } else if (message && reg.HasMethod(*c, message)) {
            reg.Call(*c, message, arg);
        }
    }
    current = outer;
    currentTouchId = outerId;
    currentScreenPosition = outerPos;
}

}  // namespace zd
