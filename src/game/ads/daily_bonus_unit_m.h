#pragma once
// The daily bonus: a fixed sequence of catalog items handed out one at a time for coming back. Each
// start of the component grants the first locked item once its hours have passed since the last
// grant, shows the congratulations popup 2 s later and schedules the reminder notification.
#include <optional>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/texture.h"
#include "engine/type_registry.h"
#include "game/catalog/catalog.h"

namespace zd {

class DailyBonusUnitM : public Component {
    ZD_COMPONENT("DailyBonusUnitM")
  public:
    static constexpr int kNotificationId = 2221;

    std::vector<int> hoursSlots;
    std::vector<std::string> itemsName;
    std::vector<TexturePtr> itemsTextures;
    int DBitemsCount = 0;

    void AddDailyBonusItem(ItemPtr item);
    void InitializeDailyGameBonus();
    void IsBonusReady();
    void UnlockDailyBonusItems();
    void SaveCurrentTime();
    void ScheduleDailyBonusNotification(const std::string& title, const std::string& notificationMessage,
                                        int nextScheduleHours);
    void PushCongratsPopup();

    /// The next item to come and the seconds until it is due (0: at the next start); none when the
    /// sequence is complete.
    struct NextBonus {
        int position = 0;
        int64_t secondsLeft = 0;
    };
    std::optional<NextBonus> Next() const;
    const std::vector<ItemPtr>& dailyBonusItems() const { return dailyBonusItems_; }

    static void Describe(TypeBuilder<DailyBonusUnitM>& t);

  protected:
    void Start() override;

  private:
    int UsableCount() const;
    int FirstLocked() const;

    std::vector<ItemPtr> dailyBonusItems_;
};

}  // namespace zd
