#include "game/outreach/grown_up_gate.h"

#include <utility>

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
    GrownUpGate* gate = Instance();
    if (!gate) {
        Log::Warning("GrownUpGate: there is no grown-up check in the scene, so the link stays closed");
        return;
    }
    gate->Ask(url);
}

void GrownUpGate::Awake() {
    instance = Ref<GrownUpGate>(this);
    if (card) card->SetActive(false);
}

void GrownUpGate::Ask(const std::string& url) {
    Begin([url] { Application::OpenURL(url); });
}

void GrownUpGate::AskToQuit() {
    Begin([] { Application::Quit(); });
}

void GrownUpGate::Begin(std::function<void()> onPassed) {
    onPassed_ = std::move(onPassed);
    number_ = Random::Range(1, 10);
    held_ = false;
    answering_ = false;
    heldFor_ = 0;
    if (numberWord) numberWord->text = NumberWord(number_);
    if (holdFill) holdFill->SetFillAmount(0);
    if (holdButton) holdButton->SetActive(true);
    if (answers) answers->SetActive(false);
    if (card) card->SetActive(true);
}

void GrownUpGate::SetHeld(bool held) {
    if (!isAsking() || answering_) return;
    held_ = held;
    if (!held) {
        heldFor_ = 0;
        if (holdFill) holdFill->SetFillAmount(0);
    }
}

void GrownUpGate::Update() {
    if (!isAsking() || answering_ || !held_) return;
    heldFor_ += Time::unscaledDeltaTime();
    if (holdFill) holdFill->SetFillAmount(std::min(1.0f, heldFor_ / holdSeconds));
    if (heldFor_ < holdSeconds) return;
    answering_ = true;
    held_ = false;
    if (holdButton) holdButton->SetActive(false);
    if (!answers) return;
    answers->SetActive(true);
    // The digit list is made when first shown; each button shows its own name, the number it stands for.
    for (Transform* d : answers->transform()->children())
        if (auto* label = d->gameObject()->GetComponentInChildren<UILabel>(true))
            label->text = d->gameObject()->name;
}

void GrownUpGate::Answer(int digit) {
    if (!isAsking() || !answering_) return;
    const std::function<void()> pass = std::move(onPassed_);
    const bool right = digit == number_;
    Close();
    if (!right) return;
    ++passedCount_;
    pass();
}

void GrownUpGate::OnDigitClicked(const std::string& digit) {
    Answer(digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9' ? digit[0] - '0' : -1);
}

void GrownUpGate::Close() {
    onPassed_ = nullptr;
    held_ = answering_ = false;
    heldFor_ = 0;
    if (card) card->SetActive(false);
}

}  // namespace zd
