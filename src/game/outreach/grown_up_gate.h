#pragma once
// The grown-up check before anything that leaves the game or that a grown-up keeps: a link, quitting
// by the back key, a grown-ups' corner. It asks for what a young child does not do by chance: hold a
// button for three seconds, then tap three numbers, shown written as words, in their order (one in
// 729 by chance). The digits lie away from the held button, in a new order each time. A wrong digit
// closes the check and keeps it closed for ten seconds. Without a check in the scene nothing leaves
// the game.
#include <array>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/type_registry.h"

namespace zd {

class GameObject;
class UILabel;
class UIPictureWidget;

class GrownUpGate : public Component {
    ZD_COMPONENT("GrownUpGate")
  public:
    static constexpr int kNumbers = 3;

    /// Shown while the check runs.
    Ref<GameObject> card;
    /// Shows the numbers as words.
    Ref<UILabel> numberWord;
    /// The button to hold, and the ring that fills while it is held.
    Ref<GameObject> holdButton;
    Ref<UIPictureWidget> holdFill;
    /// The digit buttons "1" to "9", shown once the button was held long enough. The check lays them
    /// out itself on a grid of `digitColumns` columns around this object, in a new order each time.
    Ref<GameObject> answers;
    float holdSeconds = 3;
    /// After a wrong answer the check stays closed this long (real seconds).
    float lockSeconds = 10;
    float digitCellWidth = 112;
    float digitCellHeight = 104;
    int digitColumns = 3;

    /// Asks the scene's check to open `url` once it is passed. Logs and opens nothing without one.
    static void Open(const std::string& url);
    /// Asks the scene's check; `onPassed` runs (on the main loop) once it is passed, never otherwise.
    /// Returns false, and logs, when there is no check or it is shut after a wrong answer.
    static bool AskThen(std::function<void()> onPassed);
    static GrownUpGate* Instance();

    void Ask(const std::string& url);
    /// Asks before quitting the game; the right answer quits through `Application::Quit()`.
    void AskToQuit();
    /// The hold button went down (true) or up or off (false). Letting go early starts the hold again.
    void SetHeld(bool held);
    /// One digit tapped: the next number in order moves the check on, anything else closes it.
    void Answer(int digit);
    /// A digit button's handler: its number as decimal text ("7"); other text is a wrong answer.
    void OnDigitClicked(const std::string& digit);
    /// Closes the check without opening anything.
    void Close();

    bool isAsking() const { return static_cast<bool>(onPassed_); }
    bool isAnswering() const { return answering_; }
    /// True while a wrong answer keeps the check shut.
    bool isLockedOut() const;
    /// The numbers asked, in the order they must be tapped.
    const std::array<int, kNumbers>& numbers() const { return numbers_; }
    static const char* NumberWord(int n);
    /// Right answers given since start: whatever leaves the game must follow one.
    static int passedCount() { return passedCount_; }

    static void Describe(TypeBuilder<GrownUpGate>& t);

  protected:
    void Awake() override;
    void Update() override;

  private:
    /// Opens the check; `onPassed` runs once the numbers were tapped in order.
    bool Begin(std::function<void()> onPassed);
    void LayOutDigits();

    static Ref<GrownUpGate> instance;
    static inline int passedCount_ = 0;
    std::function<void()> onPassed_;
    std::array<int, kNumbers> numbers_{};
    int tapped_ = 0;
    bool held_ = false;
    bool answering_ = false;
    float heldFor_ = 0;
    float lockedUntil_ = -1;
};

}  // namespace zd
