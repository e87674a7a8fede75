/*
 * Runs a timed lock on one list item, building the padlock, its tap area and the countdown label
 * at run time. Awake makes the pieces, and Start picks the locked or unlocked look from the
 * settings store. A tap on the padlock asks for an advert, Checked_Fun opens the item,
 * TimeIncrease takes off a second at a time, and Update locks the item again once LevelTime is
 * down to zero. OnDisable saves the time left with a time of day, from which
 * showTimerInIfPackBought works out what remains.
 */
#include "game/ads/reward_final_remover.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "game/ads/ad_manager.h"
#include "game/ads/countdown_text.h"
#include "game/core/sound_manager.h"
#include "game/resource_paths.h"
#include "platform/log.h"
#include "ui/ui_button.h"
#include "ui/ui_drag_scroll_view.h"
#include "ui/ui_label.h"
#include "ui/ui_sprite.h"

namespace zd {
namespace {

constexpr const char* kTextTemplate = "Text";
constexpr const char* kFoodLevel = "FoodLevel";

BoxCollider* ColliderOf(GameObject* o) {
    return o ? o->GetComponent<BoxCollider>() : nullptr;
}

// Counted in UTC, so a change of time zone between saving and reading does not shift the
// countdown. The result runs from 0 to 86399, and is 0 when there is no clock.
int UtcSecondsOfDay() {
    const auto& clock = Engine::Get().clock;
    if (!clock) return 0;
    const DateTime now = clock->UtcNow();
    return now.hour * 3600 + now.minute * 60 + now.second;
}

}  // namespace

// InvokeRepeating, IsInvoking and CancelInvoke refer to "TimeIncrease" by this string, so a rename
// has to reach them too.
void RewardFinalRemover::Describe(TypeBuilder<RewardFinalRemover>& t) {
    t.Field("LevelTime", &RewardFinalRemover::LevelTime)
        .Field("StartTiming", &RewardFinalRemover::StartTiming)
        .Field("childObject", &RewardFinalRemover::childObject)
        .Field("Timer", &RewardFinalRemover::Timer)
        .Field("child", &RewardFinalRemover::child)
        .Field("itemIsParent", &RewardFinalRemover::itemIsParent)
        .Method("myFunctionForOnClickEvent", &RewardFinalRemover::myFunctionForOnClickEvent)
        .Method("Checked_Fun", &RewardFinalRemover::Checked_Fun)
        .Method("showTimerInIfPackBought", &RewardFinalRemover::showTimerInIfPackBought)
        .Method("TimeIncrease", &RewardFinalRemover::TimeIncrease)
        .Method("color", &RewardFinalRemover::color);
}

GameObject* RewardFinalRemover::item() const {
    if (!itemIsParent) return gameObject();
    Transform* p = transform()->parent();
    return p ? p->gameObject() : nullptr;
}

// The direct parent is left out: an item "Lip3" under "Grid" under "Panel" gives "Lip3Panel".
// Renaming either object loses the saved state, and two items with the same name and grandparent
// name share one.
std::string RewardFinalRemover::Key() const {
    GameObject* it = item();
    if (!it) return "";
    Transform* parent = it->transform()->parent();
    Transform* grand = parent ? parent->parent() : nullptr;
    return it->name + (grand ? grand->gameObject()->name : "");
}

void RewardFinalRemover::Awake() {
    LevelTime = 240;
    StartTiming = 240;
    GameObject* it = item();
    if (!it) {
        Log::Error("RewardFinalRemover on '" + gameObject()->name + "' has no item to lock");
        return;
    }
    // Start, Checked_Fun, Update and OnDisable return early while this is false, so a badge
    // without an item does not reach for a missing image or save under an empty key.
    built_ = true;
    GameObject* img = GameObject::Create("Image");
    image_ = Ref<GameObject>(img);
    childObject = image_;
    auto* sprite = img->AddComponent<UISprite>();
    auto* button = img->AddComponent<UIButton>();
    auto* box = img->AddComponent<BoxCollider>();
    auto* drag = img->AddComponent<UIDragScrollView>();
    img->transform()->SetParent(it->transform());
    img->transform()->localPosition = {25, -5, 1};
    sprite->spriteName = resource_paths::kLock;
    sprite->depth = 8;
    sprite->keepAspectRatio = AspectRatioSource::Free;
    sprite->SetAspectRatio(1);
    sprite->SetHeight(32);
    sprite->SetWidth(32);
    // The padlock is small, but the whole item is its tap area.
    if (BoxCollider* own = ColliderOf(it)) {
        box->size = own->size;
    } else {
        Log::Warning("RewardFinalRemover: item '" + it->name +
                     "' has no box collider to take the tap area from");
    }
    box->center = {0, 0, 0};
    // The padlock lies over the item and takes its touches, so it needs the same scroll view for a
    // drag begun on it to move the list.
    if (auto* itemDrag = it->GetComponent<UIDragScrollView>()) drag->scrollView = itemDrag->scrollView;

    GameObject* label = nullptr;
    if (GameObject* tmpl = Resources::LoadTemplate(kTextTemplate)) {
        label = Scene::Current().Instantiate(tmpl, it->transform());
        label->transform()->localPosition = {0, -25, 1};
        label->transform()->localScale = {1, 1, 1};
    }
    // Items tagged "lip" replace the position and size set above, so this has to stay after the
    // defaults.
    if (it->tag == "lip") {
        img->transform()->localPosition = {18, -31, 1};
        sprite->SetHeight(60);
        sprite->SetWidth(60);
        if (label) label->transform()->localPosition = {0, -41, 1};
    }
    Timer = Ref<UILabel>(label ? label->GetComponent<UILabel>() : nullptr);
    if (!Timer) Log::Warning("RewardFinalRemover: no countdown label for item '" + it->name + "'");
    button->AddOnClickListener(
        [self = Ref<RewardFinalRemover>(this)] {
            // The padlock answers a tap like every other control.
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
            if (self) self->myFunctionForOnClickEvent();
        },
        "RewardFinalRemover.myFunctionForOnClickEvent");
}

void RewardFinalRemover::SetItemTappable(bool on) {
    if (BoxCollider* c = ColliderOf(item())) c->SetEnabled(on);
}

void RewardFinalRemover::SetLabel(bool active) {
    if (!Timer) return;
    Timer->text = "";
    Timer->gameObject()->SetActive(active);
}

void RewardFinalRemover::Start() {
    if (!built_) return;
    // Any stored value but 1 means locked. An unlocked item picks its countdown up again from the
    // saved time.
    if (Settings::GetInt(Key()) == 1) {
        SetItemTappable(true);
        image_->SetActive(false);
        SetLabel(true);
        showTimerInIfPackBought();
        isOnePurchased_ = true;
    } else {
        SetItemTappable(false);
        image_->SetActive(true);
        SetLabel(false);
        isOnePurchased_ = false;
    }
}

void RewardFinalRemover::myFunctionForOnClickEvent() {
    if (isOnePurchased_) return;
    Log::Info("RewardedCall2222");
    AdManager* ads = AdManager::Instance();
    if (!ads) {
        Log::Warning("RewardFinalRemover: there is no advert service; the item stays locked");
        return;
    }
    // Nothing is unlocked here. The badge's own object goes along as the receiver, and the item
    // opens in Checked_Fun.
    ads->ShowRewardedVedio(gameObject());
}

void RewardFinalRemover::Checked_Fun() {
    Log::Info("thisOne");
    if (!built_) return;
    SetItemTappable(true);
    image_->SetActive(false);
    if (Timer) {
        Timer->text = "";
        Timer->gameObject()->SetActive(true);
    }
    Settings::SetInt(Key(), 1);
    // Without this stamp showTimerInIfPackBought takes no time off, so a fresh reward runs from
    // the current LevelTime, which is 240 after Awake and StartTiming after a finished countdown.
    Settings::DeleteKey(kFoodLevel);
    showTimerInIfPackBought();
}

void RewardFinalRemover::showTimerInIfPackBought() {
    if (Settings::HasKey(kFoodLevel)) {
        const std::string key = "RemaingTime" + Key();
        const std::string stamp = Settings::GetString(kFoodLevel);
        if (!Settings::HasKey(key))
            Log::Warning("RewardFinalRemover: no saved time left under \"" + key +
                         "\"; the countdown ends now");
        float left = Settings::GetFloat(key, 0);
        // Brings a bad saved value into 0 to StartTiming: with 240 as the full time, 300 becomes
        // 240, while -5, NaN or infinity becomes 0. At 0 the next Update locks the item again.
        if (!std::isfinite(left) || left < 0 || left > StartTiming) {
            Log::Warning("RewardFinalRemover: the saved time left under \"" + key +
                         "\" is out of range; taken as " +
                         (std::isfinite(left) && left > StartTiming ? "the full time" : "none"));
            left = std::isfinite(left) && left > StartTiming ? StartTiming : 0;
        }
        const int nowOfDay = UtcSecondsOfDay();
        // With 200 s left, a stamp of 23:59:00 and a clock at 00:01:00, 120 s have passed and
        // LevelTime becomes 80. With only 100 s left it would be -20, which Update treats as run
        // out.
        if (auto then = ParseTimeOfDay(stamp)) {
            // Modulo one day: a stamp from before midnight is hours old, not a negative span.
            LevelTime = left - static_cast<float>(SecondsSinceTimeOfDay(*then, nowOfDay));
        } else {
            Log::Warning("RewardFinalRemover: the saved time of day \"" + stamp +
                         "\" is not HH:MM:SS; no time is taken off");
            LevelTime = left;
        }
    }
    if (Timer) Timer->gameObject()->SetActive(true);
    // A second repeating call would count two seconds off per second, so a running one is kept.
    // The first tick comes after 1 s, and until then the label has no new text.
    if (!IsInvoking("TimeIncrease")) InvokeRepeating("TimeIncrease", 1, 1);
}

void RewardFinalRemover::TimeIncrease() {
    LevelTime -= 1;
    if (Timer) Timer->text = FormatCountdown(LevelTime);
}

// Polls for the end of the countdown, which may come from a tick or from a saved time that ran out
// while the screen was away.
void RewardFinalRemover::Update() {
    if (!built_ || LevelTime > 0) return;
    // Ticking has to stop here, or the refilled LevelTime would run down again behind the padlock.
    CancelInvoke("TimeIncrease");
    GameObject* it = item();
    if (child == 1 && it && it->transform()->childCount() > 0)
        it->transform()->children()[0]->gameObject()->SetActive(false);
    SetItemTappable(false);
    if (image_) image_->SetActive(true);
    Log::Info("update caller");
    if (Timer) {
        Timer->gameObject()->SetActive(false);
    } else if (it && it->transform()->childCount() > 2) {
        // With no label known, the item's third child is hidden in its place, so this depends on
        // the order of the children.
        it->transform()->children()[2]->gameObject()->SetActive(false);
    }
    isOnePurchased_ = false;
    // Refilling the time makes the check at the top return on the next frame, so one expiry is
    // handled once, and it gives the next reward its full length.
    LevelTime = StartTiming;
    SetLabel(false);
    Settings::SetInt(Key(), 0);
}

// A locked item saves nothing, since its key does not read 1.
void RewardFinalRemover::OnDisable() {
    if (!built_ || Settings::GetInt(Key()) != 1) return;
    Settings::Flush();
    Settings::SetFloat("RemaingTime" + Key(), LevelTime);
    const int t = UtcSecondsOfDay();
    // Splits the seconds of the day into hours, minutes and seconds: 3725 gives 1, 2 and 5.
    Settings::SetString(kFoodLevel, FormatTimeOfDay(t / 3600, t / 60 % 60, t % 60));
}

// Resets the tint of the item's second child to opaque white; with fewer than two children, or no
// sprite there, nothing changes.
void RewardFinalRemover::color() {
    GameObject* it = item();
    if (!it || it->transform()->childCount() < 2) return;
    if (auto* s = it->transform()->children()[1]->gameObject()->GetComponent<UISprite>())
        s->color = Color{1, 1, 1, 1};
}

}  // namespace zd
