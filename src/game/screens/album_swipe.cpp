#include "game/screens/album_swipe.h"

#include <cmath>

#include "engine/game_object.h"
#include "game/core/sound_manager.h"
#include "game/screens/album_panel.h"
#include "ui/tween_scale.h"

namespace zd {

void AlbumSwipe::OnDrag(Vector2 delta) {
    moved_.x += delta.x;
    moved_.y += delta.y;
}

void AlbumSwipe::OnDragEnd() {
    AlbumPanel* panel = album.get();
    const Vector2 moved = moved_;
    moved_ = {};
    if (!panel || std::fabs(moved.x) < distance || std::fabs(moved.x) < 2 * std::fabs(moved.y)) return;
    const bool forward = moved.x < 0;
    if (turnsPages) {
        const int to = panel->page() + (forward ? 1 : -1);
        if (to < 0 || to >= panel->PageCount()) return;  // the first or the last page
        if (forward)
            panel->OnNextPage();
        else
            panel->OnPrevPage();
    } else {
        const int to = panel->shown() + (forward ? 1 : -1);
        if (panel->shown() < 0 || to < 0 || to >= static_cast<int>(panel->photos().size()))
            return;  // at an end of the album: nothing to turn to
        if (forward)
            panel->OnBigNext();
        else
            panel->OnBigPrev();
    }
    if (SoundManager* s = SoundManager::Instance()) s->PlayButtonClickSound();
    // The new photo settles in with a small bounce.
    if (auto* tween = gameObject()->GetComponent<TweenScale>()) {
        tween->ResetToBeginning();
        tween->PlayForward();
    }
}

}  // namespace zd
