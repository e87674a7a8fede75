/*
 * Turns trigger contacts into washing progress. Enter and stay events both reach WashStep, which
 * picks a step by the pair of tags; that step shifts the alphas, drains a ring through Ring and
 * calls Finish once its own end test passes. The alphas are the only record of progress for soap,
 * shower and towel, while cream also needs the ring's fill and the phase in check. Soap must come
 * before shower, which fades the foam, and shower before towel, which fades the drops.
 */
#include "game/screens/apply_washing_material.h"

#include "engine/physics.h"
#include "game/core/game_manager.h"
#include "game/core/scene_need.h"
#include "game/core/sound_manager.h"
#include "game/screens/emit_shine_particles.h"
#include "ui/tween_scale.h"
#include "ui/ui_texture.h"

namespace zd {

namespace {

constexpr const char* kHandler = "ApplyWashingMAterial";

// Alpha is stored unclamped: the shower's end test needs the drops to go past 1.
bool AddAlpha(UIWidget* w, float by) {
    // False lets a caller give up its step when the widget is missing.
    if (!w) return false;
    w->SetAlpha(w->alpha() + by);
    return true;
}

SoundManager* Sound() {
    return SoundManager::Instance();
}

}  // namespace

void ApplyWashingMAterial::Describe(TypeBuilder<ApplyWashingMAterial>& t) {
    t.Field("greyCircles", &ApplyWashingMAterial::greyCircles)
        .Field("WaterDropsTexture", &ApplyWashingMAterial::WaterDropsTexture)
        .Field("DirtTexture", &ApplyWashingMAterial::DirtTexture)
        .Field("nextButtonScale", &ApplyWashingMAterial::nextButtonScale)
        .Method("PlaySoapSound", &ApplyWashingMAterial::PlaySoapSound)
        .Method("PlayShowerSound", &ApplyWashingMAterial::PlayShowerSound)
        .Method("PlayTowelSound", &ApplyWashingMAterial::PlayTowelSound)
        .Method("PlayCreamSound", &ApplyWashingMAterial::PlayCreamSound)
        .Method("StopSound", &ApplyWashingMAterial::StopSound);
}

void ApplyWashingMAterial::Start() {
    // A tool starts in the spreading phase and unpressed, so contact alone changes nothing until
    // OnPress sets the flag.
    check = 0;
    toolPress = false;
}

// Every physics step in which the two touch counts, the first one included.
void ApplyWashingMAterial::OnTriggerEnter(Collider* other) {
    if (other) WashStep(other->gameObject());
}
void ApplyWashingMAterial::OnTriggerStay(Collider* other) {
    if (other) WashStep(other->gameObject());
}

void ApplyWashingMAterial::WashStep(GameObject* overlay) {
    if (!toolPress || !overlay) return;
    const std::string& tool = gameObject()->tag;
    const std::string& touched = overlay->tag;
    // Soap and shower share the overlay tagged Soap: one builds the foam up, the other rinses it
    // away. A pair of tags not listed here does nothing.
    if (tool == "SoapOnScreen" && touched == "Soap")
        Soap(overlay);
    else if (tool == "ShowerOnScreen" && touched == "Soap")
        Shower(overlay);
    else if (tool == "TowelOnScreen" && touched == "WaterDrops")
        Towel(overlay);
    else if (tool == "CreamOnScreen" && touched == "Cream")
        Cream(overlay);
}

UIPictureWidget* ApplyWashingMAterial::Ring(int k) {
    // Guards only the upper end, so k must not be negative; the callers pass 0 to 3.
    GameObject* ring = k < static_cast<int>(greyCircles.size()) ? greyCircles[k].get() : nullptr;
    if (!ring) {
        Log::Error(std::string(kHandler) + ": greyCircles " + std::to_string(k) + " is not set");
        return nullptr;
    }
    auto* fill = NeedComponent<UIPictureWidget>(ring, kHandler, "greyCircles");
    // A full ring of 1 loses 0.005 a step and is empty after 200 steps.
    if (fill) fill->SetFillAmount(fill->fillAmount() - kStep);
    return fill;
}

bool ApplyWashingMAterial::Soap(GameObject* overlay) {
    auto* foam = NeedComponent<UIWidget>(overlay, kHandler, "overlay");
    if (!AddAlpha(foam, kStep)) return false;
    if (!NeedObject(DirtTexture ? DirtTexture->gameObject() : nullptr, kHandler, "DirtTexture")) return false;
    AddAlpha(DirtTexture.get(), -kStep);
    if (!Ring(0)) return false;
    // Foam that starts at 0 gets here after 200 steps. The margin below 1 absorbs the rounding
    // error of adding 0.005 so many times.
    if (static_cast<double>(foam->alpha()) > 0.999) Finish(1);
    return true;
}

bool ApplyWashingMAterial::Shower(GameObject* overlay) {
    auto* foam = NeedComponent<UIWidget>(overlay, kHandler, "overlay");
    if (!AddAlpha(foam, -kStep)) return false;
    if (!Ring(1)) return false;
    UITexture* drops = WaterDropsTexture.get();
    if (!NeedObject(drops ? drops->gameObject() : nullptr, kHandler, "WaterDropsTexture")) return false;
    AddAlpha(drops, kStep);
    // The drops, not the fading foam, decide the end.
    if (drops->alpha() > 1.0f) Finish(2);
    return true;
}

bool ApplyWashingMAterial::Towel(GameObject* overlay) {
    auto* drops = NeedComponent<UIWidget>(overlay, kHandler, "overlay");
    if (!AddAlpha(drops, -kStep)) return false;
    if (!Ring(2)) return false;
    // The drops can start a little above 1 after the shower, so drying can take a step or so more
    // than 200.
    if (static_cast<double>(drops->alpha()) < 0.001) Finish(3);
    return true;
}

// Two phases on one ring. Spreading adds 0.01 to the cream while the tool itself fades by 0.005;
// rubbing in then takes 0.005 off the cream. With cream from 0 and a full ring, step 100 brings
// the cream to 1 and the ring to 0.5, and rubbing in uses up the other half, leaving the cream
// near 0.5.
bool ApplyWashingMAterial::Cream(GameObject* overlay) {
    auto* cream = NeedComponent<UIWidget>(overlay, kHandler, "overlay");
    if (!cream) return false;
    if (check == 0) {
        AddAlpha(cream, kCreamSpread);
        auto* self = NeedComponent<UIWidget>(gameObject(), kHandler, "the tool");
        if (!self) return false;
        AddAlpha(self, -kStep);
        if (!Ring(3)) return false;
    }
    // The step that completes the spread falls through and also does the first rub, so the ring
    // drops twice in it. Later the alpha is below the limit again, and only check keeps the
    // rubbing going.
    if (static_cast<double>(cream->alpha()) > 0.999)
        check = 1;
    else if (check != 1)
        return true;
    AddAlpha(cream, -kStep);
    UIPictureWidget* ring = Ring(3);
    if (!ring) return false;
    if (static_cast<double>(ring->fillAmount()) < 0.001) Finish(4);
    return true;
}

// Ends a step: sequence is the number of the finished tool, 1 soap to 4 cream, one more than its
// ring index. Managers that are absent are skipped.
void ApplyWashingMAterial::Finish(int sequence) {
    if (GameManager* gm = GameManager::Instance()) gm->washingTableSequence = sequence;
    SendMessageUpwards("EnableNextItem");
    if (EmitShineParticles* shine = EmitShineParticles::Instance()) shine->EmitTheParticles();
    if (SoundManager* sound = Sound()) sound->StopInGameLoop();
    if (sequence == 4 && nextButtonScale) nextButtonScale->SetEnabled(true);
    // Goes last, since switching off the parent takes this tool off the screen with it; the
    // message upwards and the sound stop are done by then.
    if (Transform* parent = transform()->parent()) parent->gameObject()->SetActive(false);
}

void ApplyWashingMAterial::PlaySoapSound() {
    if (SoundManager* s = Sound()) s->PlaySoapSound();
}
void ApplyWashingMAterial::PlayShowerSound() {
    if (SoundManager* s = Sound()) s->PlayShowerSound();
}
void ApplyWashingMAterial::PlayTowelSound() {
    if (SoundManager* s = Sound()) s->PlayTowelSound();
}
void ApplyWashingMAterial::PlayCreamSound() {
    if (SoundManager* s = Sound()) s->PlayCreamApplySound();
}
void ApplyWashingMAterial::StopSound() {
    if (SoundManager* s = Sound()) s->StopInGameLoop();
}

}  // namespace zd
