/*
 * Hands out a fixed sequence of catalog items, each once its waiting hours are over. Start builds
 * the item list and then runs three steps whose order matters: InitializeDailyGameBonus settles
 * the saved time stamp, IsBonusReady compares it with the clock and saves how many leading
 * positions are to be open, and UnlockDailyBonusItems opens them. How far the player has come is
 * worked out from the items' own locks, not from the saved index. Next answers from the same data
 * without changing it.
 */
#include "game/ads/daily_bonus_unit_m.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/settings.h"
#include "game/ads/local_notification.h"
#include "game/catalog/pending_unlock.h"
#include "game/catalog/saved_date_stamp.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "platform/log.h"

namespace zd {
namespace {

constexpr const char* kLastOpened = "GameLastOpened";
constexpr const char* kIndex = "DailyBonusIndex";

// The member pointer names a catalog without needing a GameManager, so the table can be constant;
// Start applies it to the live instance.
struct SequenceEntry {
    Catalog GameManager::*catalog;
    const char* key;
};

// Position 6 repeats position 4's pattern on purpose: it is passed over once that one is unlocked.
constexpr SequenceEntry kSequence[] = {
    {&GameManager::nailsDictionary, "8"},           {&GameManager::RingsDictionary, "13"},
    {&GameManager::nailsDictionary, "9"},           {&GameManager::RingsDictionary, "14"},
    {&GameManager::pattrenDictionary, "Pattren23"}, {&GameManager::backgroundsDictionary, "12"},
    {&GameManager::pattrenDictionary, "Pattren23"}, {&GameManager::backgroundsDictionary, "13"},
    {&GameManager::gemsDictionary, "24"},
};

DateTime LocalNow() {
    return Engine::Get().clock->LocalNow();
}

// Whole hours from `then` to `now`, rounded down: negative when the clock went back.
int64_t WholeHoursBetween(const DateTime& then, const DateTime& now) {
    const int64_t span = EpochSecondsFromDateTime(now) - EpochSecondsFromDateTime(then);
    // Division truncates towards zero, so negative spans are rounded by hand: -60 s gives -((60 +
    // 3599) / 3600) = -1, not 0, and IsBonusReady can tell that the clock went back.
    return span >= 0 ? span / 3600 : -((-span + 3599) / 3600);
}

// The stamp as it is stored, without the repair a start makes (for questions that change nothing).
std::optional<DateTime> PeekStamp(const std::string& key) {
    DateTime t;
    if (!ParseIsoDateTime(Settings::GetString(key), t)) return std::nullopt;
    return t;
}

}  // namespace

void DailyBonusUnitM::Describe(TypeBuilder<DailyBonusUnitM>& t) {
    t.Field("hoursSlots", &DailyBonusUnitM::hoursSlots)
        .Field("itemsName", &DailyBonusUnitM::itemsName)
        .Field("itemsTextures", &DailyBonusUnitM::itemsTextures)
        .Field("DBitemsCount", &DailyBonusUnitM::DBitemsCount)
        .Method("InitializeDailyGameBonus", &DailyBonusUnitM::InitializeDailyGameBonus)
        .Method("IsBonusReady", &DailyBonusUnitM::IsBonusReady)
        .Method("UnlockDailyBonusItems", &DailyBonusUnitM::UnlockDailyBonusItems)
        .Method("SaveCurrentTime", &DailyBonusUnitM::SaveCurrentTime)
        .Method("PushCongratsPopup", &DailyBonusUnitM::PushCongratsPopup);
}

void DailyBonusUnitM::AddDailyBonusItem(ItemPtr item) {
    dailyBonusItems_.push_back(std::move(item));
}

void DailyBonusUnitM::Start() {
    dailyBonusItems_.clear();
    GameManager* gm = GameManager::Instance();
    // Each entry adds an element, a null one if there is no GameManager, so that a position keeps
    // matching the same place in hoursSlots, itemsName and itemsTextures.
    for (const SequenceEntry& e : kSequence)
        AddDailyBonusItem(gm ? (gm->*e.catalog).FindShared(e.key) : nullptr);
    if (UsableCount() < DBitemsCount)
        Log::Warning("DailyBonusUnitM: " + std::to_string(DBitemsCount) + " positions asked for, but only " +
                     std::to_string(UsableCount()) + " have an item, hours, a caption and a picture");
    InitializeDailyGameBonus();
    IsBonusReady();
    UnlockDailyBonusItems();
}

// The shortest list sets the limit, and a negative DBitemsCount counts as 0. With 9 asked for, 9
// items and 7 hour slots the result is 7. A position below it can index all four lists.
int DailyBonusUnitM::UsableCount() const {
    size_t n = std::min({static_cast<size_t>(std::max(DBitemsCount, 0)), dailyBonusItems_.size(),
                         hoursSlots.size(), itemsName.size(), itemsTextures.size()});
    return static_cast<int>(n);
}

// Returns UsableCount itself when nothing is left to grant; callers must test for that before
// indexing.
int DailyBonusUnitM::FirstLocked() const {
    const int count = UsableCount();
    int i = 0;
    // A position whose item is missing from its catalog cannot be granted: it is passed over.
    while (i < count && (!dailyBonusItems_[i] || !dailyBonusItems_[i]->isLocked())) ++i;
    return i;
}

void DailyBonusUnitM::InitializeDailyGameBonus() {
    // Missing or unreadable, the stamp counts as a first start (the shared stamp rule warns).
    const DateTime now = LocalNow();
    const std::optional<DateTime> last = ReadSavedDateStamp(kLastOpened, now);
    // A stamp with the same text as the present one is handled like a missing one. Setting the
    // index back to 0 locks nothing, and IsBonusReady works it out again from the items.
    if (!last || DateStampText(*last) == DateStampText(now)) SaveCurrentTime();
}

void DailyBonusUnitM::SaveCurrentTime() {
    Settings::SetString(kLastOpened, DateStampText(LocalNow()));
    Settings::SetInt(kIndex, 0);
    Settings::Flush();
    // The first reminder is built from entry 0 of both lists, so each needs at least one.
    if (itemsName.empty() || hoursSlots.empty()) {
        Log::Warning("DailyBonusUnitM: no bonus items to announce");
        return;
    }
    ScheduleDailyBonusNotification(
        "Congratulations",
        "You have just unlocked " + itemsName[0] + ". Play Orelia Zire Daziv daily to unlock more items",
        hoursSlots[0]);
}

void DailyBonusUnitM::IsBonusReady() {
    const DateTime now = LocalNow();
    // Without a readable stamp the elapsed time is 0, so only a slot of 0 hours or less would be
    // due.
    const DateTime last = ReadSavedDateStamp(kLastOpened, now).value_or(now);
    const int count = UsableCount();
    const int i = FirstLocked();
    Log::Info(std::to_string(i));
    // Saved before the due check, so that on a start without a grant UnlockDailyBonusItems covers
    // just the positions before the first locked one.
    Settings::SetInt(kIndex, i);
    Settings::Flush();
    if (i >= count) return;
    // Whole hours, days included; a clock that went back is not due.
    const int64_t hours = WholeHoursBetween(last, now);
    // Only full hours count: with a slot of 24, a grant 23 h 59 min ago gives 23 and is not due
    // yet.
    if (hours < 0 || hours < hoursSlots[i]) return;

    // The next wait runs from this grant, not from the moment it fell due, so time spent away is
    // not credited to the following item.
    Settings::SetString(kLastOpened, DateStampText(now));
    // Filled now, ahead of the popup pushed below. Without a holder the grant still goes through.
    if (PendingUnlock* holder = PendingUnlock::Instance()) {
        holder->itemToUnlockTexture = itemsTextures[i];
        holder->itemToUnlockText = itemsName[i];
    }
    Invoke("PushCongratsPopup", 2);
    // The reminder announces the item that comes next, when it comes; none after the last.
    int next = i + 1;
    // Item i is still locked here, because UnlockDailyBonusItems runs later, so a repeat of it
    // must be passed over by comparison. Granting position 4 with 5 already open skips 6, the same
    // pattern, and goes on to 7.
    while (next < count && (!dailyBonusItems_[next] || !dailyBonusItems_[next]->isLocked() ||
                            dailyBonusItems_[next] == dailyBonusItems_[i]))
        ++next;
    if (next < count)
        ScheduleDailyBonusNotification("Congratulations",
                                       "You have just unlocked " + itemsName[next] +
                                           " Play Orelia Zire Daziv daily to unlock more Items",
                                       hoursSlots[next]);
    // A count, not a position: granting position 2 saves 3, and UnlockDailyBonusItems then opens
    // 0, 1 and 2.
    Settings::SetInt(kIndex, i + 1);
}

void DailyBonusUnitM::UnlockDailyBonusItems() {
    // The saved index may come from a time with longer lists, so it is cut to what is usable now.
    const int n = std::min(Settings::GetInt(kIndex, 0), UsableCount());
    for (int p = 0; p < n; ++p)
        if (dailyBonusItems_[p]) dailyBonusItems_[p]->SetLocked(false);
}

void DailyBonusUnitM::ScheduleDailyBonusNotification(const std::string& title,
                                                     const std::string& notificationMessage,
                                                     int nextScheduleHours) {
    // The delay is passed in seconds, so 24 hours becomes 86400.
    LocalNotification::SendNotification(kNotificationId, static_cast<int64_t>(nextScheduleHours) * 3600,
                                        title, notificationMessage, Color{1, 1, 1, 1}, true, true, true, "",
                                        LocalNotification::NotificationExecuteMode::Inexact);
}

void DailyBonusUnitM::PushCongratsPopup() {
    if (auto* nav = GameNavigationController::Instance()) nav->PushPanel(GameState::Congratulations);
}

std::optional<DailyBonusUnitM::NextBonus> DailyBonusUnitM::Next() const {
    const int i = FirstLocked();
    if (i >= UsableCount()) return std::nullopt;
    const DateTime now = LocalNow();
    const DateTime last = PeekStamp(kLastOpened).value_or(now);
    const int64_t elapsed = EpochSecondsFromDateTime(now) - EpochSecondsFromDateTime(last);
    // With a 24-hour slot, 1 hour elapsed leaves 82800 s, and 25 hours elapsed would give -3600,
    // which is raised to 0. A clock that went back makes the wait longer than the slot.
    return NextBonus{i, std::max<int64_t>(0, static_cast<int64_t>(hoursSlots[i]) * 3600 - elapsed)};
}

}  // namespace zd
