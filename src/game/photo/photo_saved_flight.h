#pragma once
// Shows the child where her photo went: once the gallery has saved it, the picture shrinks and flies
// into the album button with a sound; when the save fails, a picture-only "not saved" shows for a
// moment (the warning is logged by the photo service as before).
#include "engine/component.h"
#include "engine/type_registry.h"
#include "platform/image.h"

namespace zd {

class UITexture;

class PhotoSavedFlight : public Component {
    ZD_COMPONENT("PhotoSavedFlight")
  public:
    /// The flying picture, inactive between flights; a sibling of `target`.
    Ref<UITexture> flyer;
    /// Where it lands (the album button).
    Ref<GameObject> target;
    /// The "not saved" picture, inactive until a save fails.
    Ref<GameObject> notSaved;
    float flightSeconds = 0.7f;
    float notSavedSeconds = 2.5f;

    void Saved(bool saved, const Image& picture);
    void Landed();
    void HideNotSaved();

    static void Describe(TypeBuilder<PhotoSavedFlight>& t);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    int token_ = 0;
};

}  // namespace zd
