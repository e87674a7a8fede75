#pragma once
// Counts how long she has played, on the game clock (a headless run's steps drive it as a desktop's
// frames do), and when the grown-up's reminder time is up opens the calm break screen over whatever
// is shown. The count stops while that screen is up and starts again from nothing once a grown-up
// has closed it, or when the reminder is set anew.
#include "engine/component.h"
#include "engine/type_registry.h"

namespace zd {

class PlayTimeReminder : public Component {
    ZD_COMPONENT("PlayTimeReminder")
  public:
    static PlayTimeReminder* Instance();

    /// Starts the count again from nothing (the reminder was set, or a break was taken).
    void Restart();
    /// The break screen was closed by a grown-up.
    void BreakTaken();
    double playedSeconds() const { return played_; }

    static void Describe(TypeBuilder<PlayTimeReminder>& t);

  protected:
    void Awake() override;
    void Update() override;

  private:
    static Ref<PlayTimeReminder> instance;
    double played_ = 0;
    bool showing_ = false;
};

}  // namespace zd
