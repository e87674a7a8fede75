/*
 * Starts tweens on a transform's scale or position and steers them through handles. A starter
 * checks its input, fills a TweenRecord and gives it to the runner, which returns a handle holding
 * just an id. The handle's calls look that id up on each use and then change the record or pass it
 * to the runner. A new record is first stepped in the runner's Update, so setters chained onto a
 * starter take effect before that.
 */
#include "tween/tween.h"

#include <cmath>
#include <string>

#include "engine/transform.h"
#include "platform/log.h"
#include "tween/tween_runner.h"

namespace zd {
namespace {

// Calls fn(runner, record) when the handle's tween is still there; handles outliving their tween
// are normal, so a miss is silent.
template <class Fn>
void WithRecord(uint64_t id, Fn&& fn) {
    // Id 0 is the empty handle, as ids start at 1. Existing is used rather than Get so that a call
    // on an old handle never creates a runner.
    TweenRunner* runner = id ? TweenRunner::Existing() : nullptr;
    if (!runner) return;
    if (TweenRecord* r = runner->Find(id)) fn(*runner, *r);
}

const TweenRecord* Lookup(uint64_t id) {
    TweenRunner* runner = id ? TweenRunner::Existing() : nullptr;
    return runner ? runner->Find(id) : nullptr;
}

bool CheckTarget(const Transform* target, const char* call) {
    if (target) return true;
    Log::Error(std::string("Tweens.") + call + ": no target transform, nothing to tween");
    return false;
}

float CheckDuration(float duration, const char* call) {
    // NaN fails the first test and infinity the second. Like a negative value they become 0, so
    // the clock finishes on the step that ends the delay.
    if (duration >= 0 && std::isfinite(duration)) return duration;
    Log::Warning(std::string("Tweens.") + call + ": duration must be a number of 0 or more, not " +
                 std::to_string(duration) + "; the tween ends at once");
    return 0;
}

TweenRecord MakeRecord(Transform* target, TweenProperty property, TweenMotion motion, float duration,
                       const char* call) {
    TweenRecord r;
    r.target = Ref<Transform>(target);
    r.property = property;
    r.motion = motion;
    r.clock.duration = CheckDuration(duration, call);
    if (motion == TweenMotion::Offset) r.ease = Ease::Linear;
    return r;
}

}  // namespace

Tween& Tween::SetEase(Ease ease) {
    WithRecord(id_, [ease](TweenRunner&, TweenRecord& r) { r.ease = ease; });
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    WithRecord(id_, [seconds](TweenRunner&, TweenRecord& r) { r.clock.delay = seconds; });
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    // The reference capture works because WithRecord runs the lambda before it returns. If the
    // tween is gone, the callback is dropped.
    WithRecord(id_, [&callback](TweenRunner&, TweenRecord& r) { r.onComplete = std::move(callback); });
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill) {
    WithRecord(id_, [autoKill](TweenRunner&, TweenRecord& r) { r.autoKill = autoKill; });
    return *this;
}

bool Tween::IsActive() const {
    return Lookup(id_) != nullptr;
}

bool Tween::IsPlaying() const {
    const TweenRecord* r = Lookup(id_);
    return r && r->playing;
}

bool Tween::IsComplete() const {
    const TweenRecord* r = Lookup(id_);
    return r && r->complete;
}

void Tween::Play() {
    WithRecord(id_, [](TweenRunner& run, TweenRecord& r) { run.Play(r); });
}

void Tween::Pause() {
    WithRecord(id_, [](TweenRunner&, TweenRecord& r) { r.playing = false; });
}

void Tween::Restart(bool includeDelay) {
    WithRecord(id_, [includeDelay](TweenRunner& run, TweenRecord& r) { run.Restart(r, includeDelay); });
}

void Tween::Rewind(bool includeDelay) {
    WithRecord(id_, [includeDelay](TweenRunner& run, TweenRecord& r) { run.Rewind(r, includeDelay); });
}

void Tween::Complete() {
    WithRecord(id_, [](TweenRunner& run, TweenRecord& r) { run.Complete(r); });
}

void Tween::Kill(bool complete) {
    WithRecord(id_, [complete](TweenRunner& run, TweenRecord& r) { run.Kill(r, complete); });
}

Tween Tweens::ScaleTo(Transform* target, Vector3 to, float duration) {
    if (!CheckTarget(target, "ScaleTo")) return {};
    TweenRecord r = MakeRecord(target, TweenProperty::LocalScale, TweenMotion::To, duration, "ScaleTo");
    r.to = to;
    return TweenRunner::Get()->Add(std::move(r));
}

Tween Tweens::ScaleFrom(Transform* target, Vector3 from, float duration) {
    if (!CheckTarget(target, "ScaleFrom")) return {};
    TweenRecord r = MakeRecord(target, TweenProperty::LocalScale, TweenMotion::From, duration, "ScaleFrom");
    r.from = from;
    // The current scale must be read before it is overwritten below. With scale 1 and `from` 0,
    // `to` and `restore` both become 1, and `touched` stops Apply from capturing 0 as the value to
    // restore.
    r.to = target->localScale;
    r.restore = target->localScale;
    r.touched = true;
    target->localScale = from;
    return TweenRunner::Get()->Add(std::move(r));
}

Tween Tweens::MoveTo(Transform* target, Vector3 to, float duration) {
    if (!CheckTarget(target, "MoveTo")) return {};
    TweenRecord r = MakeRecord(target, TweenProperty::LocalPosition, TweenMotion::To, duration, "MoveTo");
    r.to = to;
    return TweenRunner::Get()->Add(std::move(r));
}

Tween Tweens::PunchScale(Transform* target, Vector3 punch, float duration, int vibrato, float elasticity) {
    if (!CheckTarget(target, "PunchScale")) return {};
    TweenRecord r =
        MakeRecord(target, TweenProperty::LocalScale, TweenMotion::Offset, duration, "PunchScale");
    // Takes the checked duration, so path and clock agree when a bad value was turned into 0.
    r.path = PunchPath(punch, r.clock.duration, vibrato, elasticity);
    return TweenRunner::Get()->Add(std::move(r));
}

Tween Tweens::ShakeScale(Transform* target, float duration, float strength, int vibrato, float randomness,
                         bool fadeOut) {
    if (!CheckTarget(target, "ShakeScale")) return {};
    TweenRecord r =
        MakeRecord(target, TweenProperty::LocalScale, TweenMotion::Offset, duration, "ShakeScale");
    TweenRunner* runner = TweenRunner::Get();
    // Each shake draws the next seed, so the order of ShakeScale calls decides which shake gets
    // which directions.
    r.path = ShakePath(strength, r.clock.duration, vibrato, randomness, fadeOut, runner->NextShakeSeed());
    return runner->Add(std::move(r));
}

int Tweens::Rewind(Transform* target, bool includeDelay) {
    if (!CheckTarget(target, "Rewind")) return 0;
    TweenRunner* runner = TweenRunner::Existing();
    if (!runner) return 0;
    std::vector<TweenRecord*> list = runner->On(target);
    // Each tween restores the value it found. If the first found 1 and the second, started midway,
    // found 1.5, going backwards writes 1.5 and then 1; going forwards would leave 1.5.
    for (auto it = list.rbegin(); it != list.rend(); ++it) runner->Rewind(**it, includeDelay);
    return static_cast<int>(list.size());
}

int Tweens::Kill(Transform* target, bool complete) {
    if (!CheckTarget(target, "Kill")) return 0;
    TweenRunner* runner = TweenRunner::Existing();
    if (!runner) return 0;
    std::vector<TweenRecord*> list = runner->On(target);
    // Kill only marks records, so the pointers hold until the next Update erases them. Tweens
    // added by completion callbacks are not in this list and live on.
    for (TweenRecord* r : list) runner->Kill(*r, complete);
    return static_cast<int>(list.size());
}

int Tweens::Count(const Transform* target) {
    TweenRunner* runner = TweenRunner::Existing();
    return runner ? static_cast<int>(runner->On(target).size()) : 0;
}

void Tweens::SetSeed(uint32_t seed) {
    // Get makes the runner if needed, so a seed set before the first tween is kept.
    TweenRunner::Get()->SetSeed(seed);
}

}  // namespace zd
