#pragma once
// The grown-up check before anything that leaves the game: a link, or quitting by the back key. It
// asks for what a young child does not do by chance: hold a button for three seconds while a number
// is shown written as a word, then tap that number among the digits. The right digit lets the player
// out; a wrong one closes the check quietly. Without a check in the scene nothing leaves the game.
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
    /// Shown while the check runs.
    Ref<GameObject> card;
    /// Shows the number as a word.
    Ref<UILabel> numberWord;
    /// The button to hold, and the ring that fills while it is held.
    Ref<GameObject> holdButton;
    Ref<UIPictureWidget> holdFill;
    /// The digit buttons "1" to "9", shown once the button was held long enough.
    Ref<GameObject> answers;
    float holdSeconds = 3;

    /// Asks the scene's check to open `url` once it is passed. Logs and opens nothing without one.
    static void Open(const std::string& url);
    static GrownUpGate* Instance();

    void Ask(const std::string& url);
    /// Asks before quitting the game; the right answer quits through `Application::Quit()`.
    void AskToQuit();
    /// The hold button went down (true) or up (false). Letting go early starts the hold again.
    void SetHeld(bool held);
    /// A digit was tapped.
    void Answer(int digit);
    /// A digit button's handler: its number as decimal text ("7"); other text is a wrong answer.
    void OnDigitClicked(const std::string& digit);
    /// Closes the check without opening anything.
    void Close();

    bool isAsking() const { return static_cast<bool>(onPassed_); }
    bool isAnswering() const { return answering_; }
    int number() const { return number_; }
    static const char* NumberWord(int n);
    /// Right answers given since start: whatever leaves the game must follow one.
    static int passedCount() { return passedCount_; }

    static void Describe(TypeBuilder<GrownUpGate>& t);

  protected:
    void Awake() override;
    void Update() override;

  private:
    /// Opens the check; `onPassed` runs once the right digit is tapped.
    void Begin(std::function<void()> onPassed);

    static Ref<GrownUpGate> instance;
    static inline int passedCount_ = 0;
    std::function<void()> onPassed_;
    int number_ = 0;
    bool held_ = false;
    bool answering_ = false;
    float heldFor_ = 0;
};

}  // namespace zd
