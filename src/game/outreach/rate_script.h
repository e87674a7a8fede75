#pragma once
// The rating popup: five stars; a rating of 1 or 2 opens a feedback mail to the game's address
// (after the grown-up check).
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/texture.h"
#include "game/core/base_panel.h"

namespace zd {

class GameObject;

class RateScript : public BasePanel {
    ZD_COMPONENT("RateScript")
  public:
    static constexpr const char* kSubject = "Deficiencies in Zire Daziv";
    static constexpr const char* kBody = "Hello! Following is what I think can improve the game \n";

    TexturePtr emptyStar;
    TexturePtr fullStar;
    Ref<GameObject> starsRoot;
    std::string feedbackAddress = "feedback@zire-daziv.example";

    void btnStarClicked(GameObject* star);
    void btnNotNow(GameObject* obj);
    void btnRate(GameObject* obj);
    void Enable(int count);
    void DisableAll();
    void SendEmail();
    static std::string MyEscapeURL(const std::string& url);
    /// The feedback mail link: "mailto:" address "?subject=" ... "&body=" ...
    std::string MailLink() const;

    int currentStars() const { return currentStars_; }

    static void Describe(TypeBuilder<RateScript>& t);

  protected:
    void Start() override;

  private:
    std::vector<Ref<GameObject>> stars_;
    int currentStars_ = 1;
};

}  // namespace zd
