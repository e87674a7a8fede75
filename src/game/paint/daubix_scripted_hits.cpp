/*
 * Answers the engine's ray casts from a list prepared for the frame. Add hands out a grid point
 * and stores the origin of the camera ray through it with the wanted result; when the painter
 * later casts through that point, Cast finds the entry by the nearest origin. The camera must
 * therefore stay unchanged between Add and the cast.
 */
#include "game/paint/daubix_scripted_hits.h"

#include <algorithm>
#include <string>

#include "engine/engine.h"
#include "platform/log.h"

namespace zd {
namespace {

constexpr int kColumns = 64;
constexpr int kMaxEntries = kColumns * kColumns;
// Points sit on a 10-pixel grid, so two rays of one frame are never confused.
Vector2 SlotPoint(int slot) {
    // Slot 65 is column 1, row 1, so its point is (15, 15).
    return {5.0f + 10.0f * static_cast<float>(slot % kColumns),
            5.0f + 10.0f * static_cast<float>(slot / kColumns)};
}

}  // namespace

ScriptedHits::ScriptedHits(Camera* camera) : camera_(camera) {
    Engine::Get().physics.raycastOverride = [this](const Ray& ray, RaycastHit& hit, float, int) {
        return Cast(ray, hit);
    };
}

ScriptedHits::~ScriptedHits() {
    Engine::Get().physics.raycastOverride = nullptr;
}

void ScriptedHits::Clear() {
    entries_.clear();
}

Vector2 ScriptedHits::Add(std::optional<Vector2> uv) {
    const int slot = static_cast<int>(entries_.size());
    if (slot >= kMaxEntries) {
        Log::Error("ScriptedHits: more than " + std::to_string(kMaxEntries) + " pointers in one frame");
        return SlotPoint(kMaxEntries - 1);
    }
    const Vector2 point = SlotPoint(slot);
    Camera* camera = camera_.get();
    const Vector3 origin = camera ? camera->ScreenPointToRay({point.x, point.y, 0}).origin : Vector3{};
    entries_.push_back({origin, uv});
    return point;
}

bool ScriptedHits::Cast(const Ray& ray, RaycastHit& hit) const {
    const Entry* best = nullptr;
    float bestDistance = 1e30f;
    for (const Entry& e : entries_) {
        const float d = (e.origin - ray.origin).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = &e;
        }
    }
    // Grid points are at least 10 screen pixels apart; anything farther than a pixel is another ray.
    Camera* camera = camera_.get();
    // The world size of one screen pixel: orthographicSize 5 on 1000 rows gives 0.01. It is
    // squared below because bestDistance is a squared length.
    const float pixel =
        camera ? 2.0f * camera->orthographicSize / static_cast<float>(std::max(1, camera->pixelHeight()))
               : 1.0f;
    if (!best || bestDistance > pixel * pixel || !best->uv) return false;
    hit = RaycastHit{};
    hit.point = ray.origin;
    hit.textureCoord = *best->uv;
    return true;
}

}  // namespace zd
