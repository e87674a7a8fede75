#pragma once
// The player's saved score and the date stamp of a daily video-advert allowance.
#include <string>

#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class Player : public Component {
    ZD_COMPONENT("Player")
  public:
    int score = 0;
    int stars = 0;
    int maxStars = 25;

    /// The saved "PlayerScore" (0 when absent), not the field.
    int GetPlayerScore() const;
    void SetPlayerScore(int value);
    void UpdatePlayerScore(int value);
    /// Takes `value` off the score if that leaves it at 0 or more (and saves); otherwise changes nothing.
    bool DeductPlayerCoins(int value);
    void SavePlayerScore();
    void saveCurrentTime();
    /// Renews the allowance once a whole day has passed since "VAOpened".
    void IsBonusReady();

    /// The local date and time as stored in "VAOpened": "YYYY-MM-DD HH:MM:SS".
    static std::string NowText();

    static void Describe(TypeBuilder<Player>& t);

  protected:
    void Start() override;
};

}  // namespace zd
