#include "tween/tween_runner.h"

#include <algorithm>

#include "engine/game_object.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace zd {
namespace {

// Ids are never reused, not even by a runner made after an engine reset, so an old handle can never
// reach a newer tween.
uint64_t nextTweenId = 0;

Ref<TweenRunner>& CurrentRunner() {
    static Ref<TweenRunner> runner;
    return runner;
}

Vector3& Slot(Transform& t, TweenProperty p) {
    return p == TweenProperty::LocalScale ? t.localScale : t.localPosition;
}

// splitmix64: spreads consecutive counters over the whole seed range.
uint32_t Mix(uint64_t z) {
    z += 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return static_cast<uint32_t>(z ^ (z >> 31));
}

}  // namespace

TweenRunner* TweenRunner::Existing() {
    return CurrentRunner().get();
}

TweenRunner* TweenRunner::Get() {
    if (TweenRunner* r = Existing()) return r;
    GameObject* o = GameObject::Create("[Tweens]");
    Scene::Current().DontDestroyOnLoad(o);
    auto* runner = o->AddComponent<TweenRunner>();
    CurrentRunner() = Ref<TweenRunner>(runner);
    return runner;
}

Tween TweenRunner::Add(TweenRecord record) {
    record.id = ++nextTweenId;
    tweens_.push_back(std::make_unique<TweenRecord>(std::move(record)));
    return Tween(tweens_.back()->id);
}

TweenRecord* TweenRunner::Find(uint64_t id) {
    // Records are appended with rising ids and erased in place, so the list stays sorted.
    auto it = std::lower_bound(tweens_.begin(), tweens_.end(), id,
                               [](const std::unique_ptr<TweenRecord>& r, uint64_t v) { return r->id < v; });
    if (it == tweens_.end() || (*it)->id != id || (*it)->killed) return nullptr;
    return it->get();
}

std::vector<TweenRecord*> TweenRunner::On(const Transform* target) {
    std::vector<TweenRecord*> out;
    if (!target) return out;
    for (auto& r : tweens_)
        if (!r->killed && r->target.id() == target->GetInstanceID()) out.push_back(r.get());
    return out;
}

void TweenRunner::Update() {
    const float dt = Time::deltaTime();
    // Tweens added by completion callbacks during this pass start moving next frame.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        TweenRecord& r = *tweens_[i];
        if (!r.target.get())
            r.killed = true;  // paused and kept tweens go with their target too
        else if (dt > 0)
            Step(r, dt);
    }
    std::erase_if(tweens_, [](const std::unique_ptr<TweenRecord>& r) { return r->killed; });
}

void TweenRunner::Step(TweenRecord& r, float dt) {
    if (r.killed || !r.playing) return;
    Transform* t = r.target.get();
    if (!t) {
        r.killed = true;
        return;
    }
    const float progress = r.clock.Advance(dt);
    if (!r.clock.Started()) return;
    Apply(r, *t, progress);
    if (r.clock.finished) Finish(r);
}

void TweenRunner::Apply(TweenRecord& r, Transform& t, float progress) {
    Vector3& value = Slot(t, r.property);
    if (!r.touched) {
        r.touched = true;
        r.restore = value;
        r.from = value;
    }
    const float eased = Evaluate(r.ease, progress);
    value = r.motion == TweenMotion::Offset ? r.from + r.path.Sample(eased) : TweenLerp(r.from, r.to, eased);
}

void TweenRunner::Finish(TweenRecord& r) {
    r.complete = true;
    r.playing = false;
    if (r.autoKill) r.killed = true;
    // A copy: the callback may set a new callback on this very tween.
    if (auto callback = r.onComplete) callback();
}

void TweenRunner::Play(TweenRecord& r) {
    if (r.killed || r.complete) return;
    // A rewound From tween sits at the value it returns to; playing it again starts from `from`.
    if (r.motion == TweenMotion::From && r.clock.Progress() == 0)
        if (Transform* t = r.target.get()) Slot(*t, r.property) = r.from;
    r.playing = true;
}

void TweenRunner::Restart(TweenRecord& r, bool includeDelay) {
    if (r.killed) return;
    // `from` is where every motion starts: the captured start of To and Offset, the given From value.
    if (Transform* t = r.target.get(); t && r.touched) Slot(*t, r.property) = r.from;
    r.clock.Rewind();
    if (!includeDelay) r.clock.elapsed = r.clock.delay > 0 ? r.clock.delay : 0;
    r.complete = false;
    r.playing = true;
}

void TweenRunner::Rewind(TweenRecord& r, bool includeDelay) {
    if (r.killed) return;
    if (Transform* t = r.target.get(); t && r.touched) Slot(*t, r.property) = r.restore;
    r.clock.Rewind();
    if (!includeDelay) r.clock.elapsed = r.clock.delay > 0 ? r.clock.delay : 0;
    r.complete = false;
    r.playing = false;
    if (r.autoKill) r.killed = true;
}

void TweenRunner::Complete(TweenRecord& r) {
    if (r.killed || r.complete) return;
    Transform* t = r.target.get();
    if (!t) {
        r.killed = true;
        return;
    }
    Apply(r, *t, 1);
    r.clock.finished = true;
    Finish(r);
}

void TweenRunner::Kill(TweenRecord& r, bool complete) {
    if (r.killed) return;
    if (complete) Complete(r);
    r.killed = true;
}

void TweenRunner::SetSeed(uint32_t seed) {
    seed_ = seed;
    shakesSeeded_ = 0;
}

uint32_t TweenRunner::NextShakeSeed() {
    return Mix((static_cast<uint64_t>(seed_) << 32) ^ shakesSeeded_++);
}

}  // namespace zd
