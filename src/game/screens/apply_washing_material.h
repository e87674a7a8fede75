#pragma once
// One washing tool on screen (soap, shower, towel or cream, told apart by its tag). While the child
// presses it and it touches the right overlay on the hand, every physics step moves the overlays'
// alphas and empties the tool's progress ring; when the step is done the tool tells the screen,
// sparkles and leaves the screen.
#include <vector>

#include "engine/component.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class Collider;
class TweenScale;
class UITexture;

class ApplyWashingMAterial : public Component, public UIEventReceiver {
    ZD_COMPONENT("ApplyWashingMAterial")
  public:
    static constexpr float kStep = 0.005f;
    static constexpr float kCreamSpread = 0.01f;

    /// Progress rings by tool number: 0 soap, 1 shower, 2 towel, 3 cream.
    std::vector<Ref<GameObject>> greyCircles;
    Ref<UITexture> WaterDropsTexture;
    Ref<UITexture> DirtTexture;
    /// Cream phase: 0 spreading, 1 rubbing in.
    int check = 0;
    bool toolPress = false;
    /// The next button's pop-in, switched on when the washing ends (may be absent).
    Ref<TweenScale> nextButtonScale;

    void OnPress(bool pressed) override { toolPress = pressed; }

    // Tool loops on the sound service, bound to the tools' events in the scene.
    void PlaySoapSound();
    void PlayShowerSound();
    void PlayTowelSound();
    void PlayCreamSound();
    void StopSound();

    /// One physics step of contact with `overlay`'s object (public for the screen's tests).
    void WashStep(GameObject* overlay);

    static void Describe(TypeBuilder<ApplyWashingMAterial>& t);

  protected:
    void Start() override;
    void OnTriggerEnter(Collider* other) override;
    void OnTriggerStay(Collider* other) override;

  private:
    bool Soap(GameObject* overlay);
    bool Shower(GameObject* overlay);
    bool Towel(GameObject* overlay);
    bool Cream(GameObject* overlay);
    /// Subtracts a step from ring k's fill (clamped by the widget); null when the ring is missing.
    class UIPictureWidget* Ring(int k);
    void Finish(int sequence);
};

}  // namespace zd
