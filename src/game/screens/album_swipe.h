#pragma once
// A swipe across the album's big photo turns to the next one (to the left) or the one before (to
// the right), as the arrows beside it do; across a thumbnail of the grid (`turnsPages`) it turns the
// page. A short or mostly upright drag does nothing, and a drag never opens the thumbnail under it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/type_registry.h"
#include "ui/ui_event_receiver.h"

namespace zd {

class AlbumPanel;

class AlbumSwipe : public Component, public UIEventReceiver {
    ZD_COMPONENT("AlbumSwipe")
  public:
    Ref<AlbumPanel> album;
    /// How far across (screen pixels) a finger must go to turn the photo.
    float distance = 80;
    /// On the grid: turns pages rather than photos.
    bool turnsPages = false;

    void OnDragStart() override { moved_ = {}; }
    void OnDrag(Vector2 delta) override;
    void OnDragEnd() override;

    static void Describe(TypeBuilder<AlbumSwipe>& t) {
        t.Field("album", &AlbumSwipe::album)
            .Field("distance", &AlbumSwipe::distance)
            .Field("turnsPages", &AlbumSwipe::turnsPages);
    }

  private:
    Vector2 moved_{};
};

}  // namespace zd
