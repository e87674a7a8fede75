#include "app/explore_checks.h"

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>

#include "app/explore_saved.h"
#include "engine/application.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "game/ads/reward_final_remover.h"
#include "game/core/corner_settings.h"
#include "game/core/game_navigation_controller.h"
#include "game/outreach/grown_up_gate.h"
#include "platform/log.h"
#include "platform/memory_usage.h"

namespace zd {
namespace {

// Counts the links the game hands to the device, then passes them on.
class CountingLinks : public LinkOpener {
  public:
    CountingLinks(std::unique_ptr<LinkOpener> inner, int* count) : inner_(std::move(inner)), count_(count) {}
    void Open(const std::string& link) override {
        ++*count_;
        if (inner_) inner_->Open(link);
    }

  private:
    std::unique_ptr<LinkOpener> inner_;
    int* count_;
};

int* g_linkCount = nullptr;  // the running checks' counter (one set of checks per run)

// Ids run up as objects and components are made: the next one tells how many a frame made.
InstanceId NextId() {
    const Object probe;
    return probe.GetInstanceID() + 1;
}

double Now() {
    return Engine::Get().clock ? Engine::Get().clock->Seconds() : 0;
}

}  // namespace

ExploreChecks::ExploreChecks(Setup setup) : setup_(std::move(setup)) {
    g_linkCount = &linksOpened_;
    Engine::Get().app.links =
        std::make_unique<CountingLinks>(std::move(Engine::Get().app.links), g_linkCount);
    passedAnswers_ = GrownUpGate::passedCount();
    // A photo renders the whole screen inside a game frame: a named load.
    if (auto inner = Engine::Get().app.captureFrame)
        Engine::Get().app.captureFrame = [this, inner] {
            capturing_ = true;
            return inner();
        };
}

int64_t ExploreChecks::memoryNow() const {
    return ResidentKilobytes();
}

void ExploreChecks::AfterFrame(int frame, double cpuMs, bool windowClosed) {
    playSeconds_ = static_cast<double>(frame + 1) / 60;
    // What a frame did that leaves the game must come after a right answer in the same span.
    const int answers = GrownUpGate::passedCount();
    const bool quit = Application::quitRequested() && !windowClosed && !quitSeen_;
    if ((linksOpened_ > 0 || quit) && answers == passedAnswers_ && !pending_)
        pending_ = CheckFailure{"gate", std::string(quit ? "the game quit" : "a link was opened") +
                                            " without the grown-up check's right answer (frame " +
                                            std::to_string(frame) + ")"};
    if (quit) quitSeen_ = true;
    if (linksOpened_ > 0 || quit) passedAnswers_ = answers;  // one answer lets one thing out
    linksOpened_ = 0;

    // Named loads: the first frames, a frame that puts another panel in front (the panel is made
    // from its template then), and a frame that builds many objects at once (a list filled).
    std::string load;
    std::string top;
    if (auto* nav = GameNavigationController::Instance(); nav && !nav->navigationStack().empty())
        top = ToString(nav->navigationStack().back());
    const InstanceId next = NextId();
    if (frame < 2)
        load = "start";
    else if (top != lastTop_)
        load = "opening " + top;
    else if (next >= lastId_ + kObjectsMakingALoad)
        load = "building objects";
    else if (capturing_)
        load = "taking a photo";
    capturing_ = false;
    lastTop_ = top;
    lastId_ = next;
    SlowFrame& worst = worst_[load];
    if (cpuMs > worst.ms) worst = {frame, cpuMs};
    if (setup_.enforceTiming && load.empty() && cpuMs > kFrameBudgetMs) {
        if (!setup_.slowFrameFailsAtOnce) {
            if (slow_.size() < 20) slow_.push_back({frame, cpuMs});
        } else if (!pending_) {
            pending_ =
                CheckFailure{"frame", "frame " + std::to_string(frame) + " took " + std::to_string(cpuMs) +
                                          " ms of CPU, over " + std::to_string(kFrameBudgetMs) +
                                          " ms, outside a named load"};
        }
    }
}

std::optional<CheckFailure> ExploreChecks::CheckStack(const std::vector<std::string>& stack) const {
    auto* nav = GameNavigationController::Instance();
    for (size_t i = 0; i < stack.size(); ++i)
        for (size_t j = i + 1; j < stack.size(); ++j)
            if (stack[i] == stack[j]) {
                std::string all;
                for (const std::string& s : stack) all += (all.empty() ? "" : " > ") + s;
                return CheckFailure{"stack", "the navigation stack holds " + stack[i] + " twice: " + all};
            }
    // As deep as every screen in a row with a popup over a popup on top, at most.
    size_t screens = 0;
    if (nav)
        for (size_t s = 0; s < EnumNames<GameState>::names.size(); ++s) {
            const auto state = static_cast<GameState>(s);
            if (nav->HasPanel(state) && !nav->GetMenuForState(state)->isPopup) ++screens;
        }
    if (nav && stack.size() > screens + 2)
        return CheckFailure{"stack", "the navigation stack is " + std::to_string(stack.size()) +
                                         " deep; the game has " + std::to_string(screens) + " screens"};
    return std::nullopt;
}

std::optional<CheckFailure> ExploreChecks::CheckLog() {
    const std::vector<LogEntry> entries = Log::Entries();
    Log::Clear();  // the sink would otherwise hold hours of lines
    for (const LogEntry& e : entries)
        if (e.level == LogLevel::Error) return CheckFailure{"log-error", "an error line: " + e.text};
    return std::nullopt;
}

std::optional<CheckFailure> ExploreChecks::CheckLocks() {
    if (CornerSettings::resets() != resetsSeen_) {
        resetsSeen_ = CornerSettings::resets();
        unlockedForGood_.clear();
        timedUnlockedAt_.clear();
    }
    const auto& values = Engine::Get().settings.values();
    auto text = [&](const std::string& key) -> std::string {
        auto it = values.find(key);
        if (it == values.end()) return "(none)";
        if (auto* s = std::get_if<std::string>(&it->second)) return *s;
        if (auto* i = std::get_if<int64_t>(&it->second)) return std::to_string(*i);
        return "(a number)";
    };
    for (const auto& [key, value] : values)
        if (auto* s = std::get_if<std::string>(&value); s && *s == "False") unlockedForGood_.insert(key);
    for (const std::string& key : unlockedForGood_)
        if (text(key) != "False")
            return CheckFailure{"unlock",
                                "item " + key + " was unlocked and reads locked again (" + text(key) + ")"};

    // Badges unlocked for a time: locked again only once the countdown has run.
    for (RewardFinalRemover* r : Scene::Current().FindObjectsOfType<RewardFinalRemover>())
        timedLength_[r->Key()] = std::min(r->LevelTime, r->StartTiming);
    const double now = Now();
    for (const auto& [key, length] : timedLength_) {
        const bool open = text(key) == "1";
        auto it = timedUnlockedAt_.find(key);
        if (open && it == timedUnlockedAt_.end()) timedUnlockedAt_[key] = now;
        if (!open && it != timedUnlockedAt_.end()) {
            const double held = now - it->second;
            timedUnlockedAt_.erase(it);
            if (held + 2 < length)
                return CheckFailure{"unlock", "badge " + key + " locked again after " + std::to_string(held) +
                                                  " s of its " + std::to_string(length) + " s"};
        }
    }
    return std::nullopt;
}

std::optional<CheckFailure> ExploreChecks::CheckMemory() {
    // Hours of play, not of the clock: time away from the game allocates nothing.
    const double now = playSeconds_;
    if (now < kWarmupSeconds) return std::nullopt;
    const int64_t kb = ResidentKilobytes();
    if (kb < 0) return std::nullopt;
    if (warmKb_ < 0) {
        warmKb_ = kb, warmAt_ = now;
        return std::nullopt;
    }
    // A quarter hour's budget at least, so a short run's noise is no failure.
    const double hours = std::max(0.25, (now - warmAt_) / 3600);
    const auto allowed = static_cast<int64_t>(static_cast<double>(kMemoryBudgetKbPerHour) * hours);
    if (setup_.enforceTiming && kb - warmKb_ > allowed)
        return CheckFailure{"memory", "resident memory grew " + std::to_string(kb - warmKb_) + " kB in " +
                                          std::to_string((now - warmAt_) / 60) +
                                          " min after warm-up (budget " + std::to_string(allowed) + " kB)"};
    return std::nullopt;
}

std::optional<CheckFailure> ExploreChecks::Check(const ExploreMap& map, bool full) {
    if (pending_) return std::exchange(pending_, std::nullopt);
    if (auto f = CheckLog()) return f;
    if (auto f = CheckStack(map.stack)) return f;
    const double now = Now();
    if (!map.Reachable().empty()) {
        nothingToTapSince_ = -1;
    } else if (nothingToTapSince_ < 0) {
        nothingToTapSince_ = now;
    } else if (now - nothingToTapSince_ > kSelfClosingSeconds) {
        std::string top = map.stack.empty() ? "no panel" : map.stack.back();
        return CheckFailure{"unreachable", "nothing on screen takes a tap for " +
                                               std::to_string(now - nothingToTapSince_) + " s (" + top +
                                               " in front, " + std::to_string(map.entries.size()) +
                                               " widgets)"};
    }
    if (auto f = CheckLocks()) return f;
    if (auto f = CheckMemory()) return f;
    if (full && !setup_.settingsPath.empty())
        if (auto why = SavedValuesMismatch(setup_.settingsPath)) return CheckFailure{"saved", *why};
    return std::nullopt;
}

}  // namespace zd
