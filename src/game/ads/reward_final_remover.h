#pragma once
// The timed lock badge on a list item. While locked, a padlock covers the item and the item cannot
// be tapped; a tap on the padlock asks for a rewarded advert. The reward unlocks the item for 240
// seconds, counted down under it; then the padlock comes back. The time left survives leaving the
// screen and restarting, in the settings store under the item's key: its object's name followed by
// its grandparent's name.
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace zd {

class UILabel;
class GameObject;

class RewardFinalRemover : public Component {
    ZD_COMPONENT("RewardFinalRemover")
  public:
    float LevelTime = 240;
    float StartTiming = 240;
    Ref<GameObject> childObject;
    Ref<UILabel> Timer;
    /// 1: when a countdown ends, the item's first child is hidden as well.
    int child = 0;
    /// The badge sits on a child of the item (a lock-badge piece) rather than on the item itself.
    bool itemIsParent = false;

    void myFunctionForOnClickEvent();
    void Checked_Fun();
    void showTimerInIfPackBought();
    void TimeIncrease();
    void color();

    static constexpr float kFullSeconds = 240;

    /// Grants the reward of the item with settings key `key`: through its badge when one is alive
    /// in the scene, else in the settings store alone, so that the item shows unlocked, with the
    /// full time less what has passed, when its screen comes back.
    static void GrantStored(const std::string& key);

    /// The object the lock stands over, and its settings key.
    GameObject* item() const;
    std::string Key() const;
    bool isOnePurchased() const { return isOnePurchased_; }
    GameObject* image() const { return image_.get(); }
    /// The ring that empties around the padlock's place while the reward runs.
    GameObject* ring() const { return ring_.get(); }

    static void Describe(TypeBuilder<RewardFinalRemover>& t);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

  private:
    void SetItemTappable(bool on);
    void SetLabel(bool active);
    void ShowRing(bool on);

    bool isOnePurchased_ = false;
    bool built_ = false;
    Ref<GameObject> image_;
    Ref<GameObject> ring_;
};

}  // namespace zd
