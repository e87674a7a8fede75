/*
 * Keeps an action in onPassed_ until a hold and a run of digit taps are done; while that callback
 * is set, the check counts as running. Begin stores it and draws the numbers, SetHeld and Update
 * time the hold, and answering_ then moves input from the hold button to the digits. Answer either
 * runs the callback or closes the check and starts the lockout.
 */
#include "game/outreach/grown_up_gate.h"

#include <utility>
#include <vector>

#include "engine/application.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "platform/log.h"
#include "ui/ui_label.h"
#include "ui/ui_picture_widget.h"

namespace zd {

Ref<GrownUpGate> GrownUpGate::instance;

void GrownUpGate::Describe(TypeBuilder<GrownUpGate>& t) {
    t.Field("card", &GrownUpGate::card)
        .Field("numberWord", &GrownUpGate::numberWord)
        .Field("holdButton", &GrownUpGate::holdButton)
        .Field("holdFill", &GrownUpGate::holdFill)
        .Field("answers", &GrownUpGate::answers)
        .Field("holdSeconds", &GrownUpGate::holdSeconds)
        .Field("lockSeconds", &GrownUpGate::lockSeconds)
        .Field("digitCellWidth", &GrownUpGate::digitCellWidth)
        .Field("digitCellHeight", &GrownUpGate::digitCellHeight)
        .Field("digitColumns", &GrownUpGate::digitColumns)
        .Method("Answer", &GrownUpGate::Answer)
        .Method("OnDigitClicked", &GrownUpGate::OnDigitClicked)
        .Method("Close", &GrownUpGate::Close)
        .Method("SetHeld", &GrownUpGate::SetHeld);
}

const char* GrownUpGate::NumberWord(int n) {
    static const char* const kWords[] = {"zero", "one", "two",   "three", "four",
                                         "five", "six", "seven", "eight", "nine"};
    return n >= 0 && n <= 9 ? kWords[n] : "";
}

GrownUpGate* GrownUpGate::Instance() {
    if (!instance) instance = Ref<GrownUpGate>(Scene::Current().FindObjectOfType<GrownUpGate>());
    return instance.get();
}

void GrownUpGate::Open(const std::string& url) {
    if (url.empty()) {
        Log::Warning("GrownUpGate: no link to open");
        return;
    }
    if (!Instance()) {
        Log::Warning("GrownUpGate: there is no grown-up check in the scene, so the link stays closed");
        return;
    }
    Instance()->Ask(url);
}

bool GrownUpGate::AskThen(std::function<void()> onPassed) {
    GrownUpGate* gate = Instance();
    if (!gate) {
        Log::Warning("GrownUpGate: there is no grown-up check in the scene, so it stays closed");
        return false;
    }
    return gate->Begin(std::move(onPassed));
}

void GrownUpGate::Awake() {
    instance = Ref<GrownUpGate>(this);
    if (card) card->SetActive(false);
}

void GrownUpGate::Ask(const std::string& url) {
    // The lambda copies url, since it runs only after the last tap, when the caller's string may
    // be gone.
    Begin([url] { Application::OpenURL(url); });
}

void GrownUpGate::AskToQuit() {
    Begin([] { Application::Quit(); });
}

bool GrownUpGate::isLockedOut() const {
    return Time::unscaledTime() < lockedUntil_;
}

bool GrownUpGate::Begin(std::function<void()> onPassed) {
    // Refused before onPassed_ is stored, so a locked check never counts as asking and later taps
    // have nothing to run.
    if (isLockedOut()) {
        Log::Info("GrownUpGate: shut for a while after a wrong answer");
        return false;
    }
    onPassed_ = std::move(onPassed);
    std::string words;
    for (int& n : numbers_) {
        // The upper bound is exclusive, giving 1 to 9; numbers may repeat, as in 4, 4, 7.
        n = Random::Range(1, 10);
        words += (words.empty() ? "" : "  ") + std::string(NumberWord(n));
    }
    tapped_ = 0;
    held_ = false;
    answering_ = false;
    heldFor_ = 0;
    if (numberWord) numberWord->text = words;
    if (holdFill) holdFill->SetFillAmount(0);
    if (holdButton) holdButton->SetActive(true);
    if (answers) answers->SetActive(false);
    if (card) card->SetActive(true);
    return true;
}

void GrownUpGate::SetHeld(bool held) {
    // Once the digits are due, lifting the finger off the hold button no longer matters, so the
    // call is ignored.
    if (!isAsking() || answering_) return;
    held_ = held;
    if (!held) {
        heldFor_ = 0;
        if (holdFill) holdFill->SetFillAmount(0);
    }
}

void GrownUpGate::Update() {
    if (!isAsking() || answering_ || !held_) return;
    // Unscaled time keeps the hold running while the game's time scale is 0.
    heldFor_ += Time::unscaledDeltaTime();
    if (holdFill) holdFill->SetFillAmount(std::min(1.0f, heldFor_ / holdSeconds));
    if (heldFor_ < holdSeconds) return;
    answering_ = true;
    held_ = false;
    if (holdButton) holdButton->SetActive(false);
    if (!answers) return;
    answers->SetActive(true);
    LayOutDigits();
}

void GrownUpGate::LayOutDigits() {
    // A new order each time, so a remembered place is no answer; each button shows its own name.
    std::vector<Transform*> digits = answers->transform()->children();
    const int count = static_cast<int>(digits.size());
    // Fisher-Yates shuffle: place i swaps with one from 0 to i, itself included.
    for (int i = count - 1; i > 0; --i) std::swap(digits[i], digits[Random::Range(0, i + 1)]);
    const int columns = std::max(1, digitColumns);
    // Rounds up so a part-filled last row counts. Nine digits in 3 columns give (9 + 2) / 3 = 3
    // rows; with 112 by 104 cells, index 0 lands at (-112, 104) and index 8 at (112, -104).
    const int rows = (count + columns - 1) / columns;
    for (int i = 0; i < count; ++i) {
        const float x =
            (static_cast<float>(i % columns) - static_cast<float>(columns - 1) / 2) * digitCellWidth;
        const float y =
            (static_cast<float>(rows - 1) / 2 - static_cast<float>(i / columns)) * digitCellHeight;
        digits[i]->localPosition = {x, y, 0};
        if (auto* label = digits[i]->gameObject()->GetComponentInChildren<UILabel>(true))
            label->text = digits[i]->gameObject()->name;
    }
}

void GrownUpGate::Answer(int digit) {
    if (!isAsking() || !answering_) return;
    if (digit == numbers_[tapped_]) {
        if (++tapped_ < kNumbers) return;
        // Close clears onPassed_, so the callback is moved out first. It runs last, so a callback
        // that opens the check again is not closed by this call, and passedCount_ is already
        // raised when it runs.
        const std::function<void()> pass = std::move(onPassed_);
        Close();
        ++passedCount_;
        pass();
        return;
    }
    Close();
    lockedUntil_ = Time::unscaledTime() + lockSeconds;
    Log::Info("GrownUpGate: wrong answer; the check stays shut for a while");
}

void GrownUpGate::OnDigitClicked(const std::string& digit) {
    // -1 matches no asked number, so while digits are awaited, text such as "0" or "12" closes and
    // locks the check.
    Answer(digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9' ? digit[0] - '0' : -1);
}

void GrownUpGate::Close() {
    onPassed_ = nullptr;
    held_ = answering_ = false;
    heldFor_ = 0;
    tapped_ = 0;
    if (card) card->SetActive(false);
}

}  // namespace zd
