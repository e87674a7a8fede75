/*
 * Keeps a star rating and acts on it when the rate button is pressed. Start collects the star
 * objects from the children of starsRoot, btnStarClicked reads the rating from the tapped star's
 * name, and btnRate closes the popup and may go on to the feedback mail. The order of the children
 * is the order in which stars fill, so it has to agree with their number names.
 */
#include "game/outreach/rate_script.h"

#include <charconv>

#include "engine/game_object.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/outreach/grown_up_gate.h"
#include "game/outreach/www_escape.h"
#include "platform/log.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

void Click() {
    if (auto* s = SoundManager::Instance()) s->PlayButtonClickSound();
}

void Pop() {
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

void SetStar(GameObject* star, const TexturePtr& picture) {
    // A null star or one without a UITexture is passed over.
    if (auto* w = star ? star->GetComponent<UITexture>() : nullptr) w->mainTexture = picture;
}

}  // namespace

void RateScript::Describe(TypeBuilder<RateScript>& t) {
    DescribePanel(t);
    t.Field("emptyStar", &RateScript::emptyStar)
        .Field("fullStar", &RateScript::fullStar)
        .Field("starsRoot", &RateScript::starsRoot)
        .Field("feedbackAddress", &RateScript::feedbackAddress)
        .Method("btnStarClicked", &RateScript::btnStarClicked)
        .Method("btnNotNow", &RateScript::btnNotNow)
        .Method("btnRate", &RateScript::btnRate)
        .Method("Enable", &RateScript::Enable)
        .Method("DisableAll", &RateScript::DisableAll)
        .Method("SendEmail", &RateScript::SendEmail);
}

void RateScript::Start() {
    stars_.clear();
    if (starsRoot)
        for (Transform* c : starsRoot->transform()->children()) stars_.emplace_back(c->gameObject());
    // Pressing rate without tapping a star therefore counts as 1 and leads to the mail.
    currentStars_ = 1;
}

void RateScript::btnStarClicked(GameObject* star) {
    Click();
    int n = 0;
    // The conditional yields a temporary string, which the const reference keeps alive, so the
    // pointers used below stay valid.
    const std::string& name = star ? star->name : std::string();
    auto [p, ec] = std::from_chars(name.data(), name.data() + name.size(), n);
    // The whole name must be a number in range. "3" passes with five stars; "3a" stops before the
    // end, and "0" and "6" are out of range. The rating then stays as it was.
    if (!star || ec != std::errc() || p != name.data() + name.size() || n < 1 ||
        n > static_cast<int>(stars_.size())) {
        Log::Error("RateScript: '" + name + "' is not a star number from 1 to " +
                   std::to_string(stars_.size()));
        return;
    }
    Enable(n);
    currentStars_ = n;
}

void RateScript::Enable(int count) {
    // Clearing first lets a lower rating empty the stars above it: going from 4 to 2 refills only
    // indexes 0 and 1.
    DisableAll();
    for (int i = 0; i < count && i < static_cast<int>(stars_.size()); ++i) SetStar(stars_[i].get(), fullStar);
}

void RateScript::DisableAll() {
    for (auto& s : stars_) SetStar(s.get(), emptyStar);
}

void RateScript::btnNotNow(GameObject* obj) {
    if (obj) obj->transform()->localScale = {1, 1, 1};
    Click();
    Pop();
}

void RateScript::btnRate(GameObject* obj) {
    if (obj) obj->transform()->localScale = {1, 1, 1};
    Click();
    Pop();
    // A rating of 3 or more just closes the popup.
    if (currentStars_ <= 2) SendEmail();
}

std::string RateScript::MyEscapeURL(const std::string& url) {
    std::string escaped = WwwEscape(url), out;
    // A real plus sign has already become "%2b", so each "+" left stands for a space. "a b+c"
    // becomes "a+b%2bc" and then "a%20b%2bc".
    for (char c : escaped) out += c == '+' ? std::string("%20") : std::string(1, c);
    return out;
}

std::string RateScript::MailLink() const {
    // Only subject and body are escaped; feedbackAddress goes in as it is.
    return "mailto:" + feedbackAddress + "?subject=" + MyEscapeURL(kSubject) + "&body=" + MyEscapeURL(kBody);
}

void RateScript::SendEmail() {
    GrownUpGate::Open(MailLink());
}

}  // namespace zd
