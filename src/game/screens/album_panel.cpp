/*
 * Lists the album's photos once at start, then keeps two views over that one list: a page of the
 * grid and a single big photo. Both ask the thumbnailer for pictures and keep the tickets it
 * returns; Update collects finished pictures each frame and matches them to those tickets, so a
 * result whose ticket has been replaced is dropped. Deleting passes through the grown-up gate,
 * removes the file and its list entry, and redraws both views. page_ and shown_ are positions tied
 * to photos_, so a change to the list must be followed by ShowPage and by ShowBig or OnCloseBig.
 */
#include "game/screens/album_panel.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

#include "engine/engine.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/sound_manager.h"
#include "game/outreach/grown_up_gate.h"
#include "game/screens/item_number.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "platform/thumbnailer.h"
#include "ui/ui_texture.h"

namespace zd {
namespace {

// An empty image gives a null texture, which leaves the widget without a picture.
TexturePtr TextureFrom(const Image& image, const std::string& name) {
    return image.empty() ? nullptr : Texture::FromImage(image, name);
}

}  // namespace

AlbumPanel::AlbumPanel() = default;
AlbumPanel::~AlbumPanel() = default;

void AlbumPanel::Describe(TypeBuilder<AlbumPanel>& t) {
    DescribePanel(t);
    t.Field("albumName", &AlbumPanel::albumName)
        .Field("cells", &AlbumPanel::cells)
        .Field("prevPage", &AlbumPanel::prevPage)
        .Field("nextPage", &AlbumPanel::nextPage)
        .Field("emptyPicture", &AlbumPanel::emptyPicture)
        .Field("bigView", &AlbumPanel::bigView)
        .Field("bigPicture", &AlbumPanel::bigPicture)
        .Field("bigPrev", &AlbumPanel::bigPrev)
        .Field("bigNext", &AlbumPanel::bigNext)
        .Field("thumbWidth", &AlbumPanel::thumbWidth)
        .Field("thumbHeight", &AlbumPanel::thumbHeight)
        .Method("OnCellClicked", &AlbumPanel::OnCellClicked)
        .Method("OnNextPage", &AlbumPanel::OnNextPage)
        .Method("OnPrevPage", &AlbumPanel::OnPrevPage)
        .Method("OnBigNext", &AlbumPanel::OnBigNext)
        .Method("OnBigPrev", &AlbumPanel::OnBigPrev)
        .Method("OnCloseBig", &AlbumPanel::OnCloseBig)
        .Method("OnDeleteClicked", &AlbumPanel::OnDeleteClicked)
        .Method("OnHomeClicked", &AlbumPanel::OnHomeClicked);
}

// The result is empty when there is no gallery; Start turns that into an empty album with a logged
// reason.
std::string AlbumPanel::Folder() const {
    const auto& gallery = Engine::Get().app.gallery;
    return gallery ? gallery->picturesDir() + "/" + albumName : std::string();
}

void AlbumPanel::Start() {
    const std::string& data = Engine::Get().app.dataFolder;
    // Without a data folder the cache path stays empty rather than becoming "/thumbnails" at the
    // root of the file system.
    thumbs_ = std::make_unique<Thumbnailer>(data.empty() ? std::string() : data + "/thumbnails", thumbWidth,
                                            thumbHeight);
    const std::string folder = Folder();
    AlbumListing listing;
    if (folder.empty())
        listing.problem = "photos cannot be saved here, so there is no album";
    else
        listing = ListAlbumPhotos(folder, albumName);
    if (!listing.problem.empty()) Log::Warning("Album: " + listing.problem + "; the album shows as empty");
    for (const std::string& s : listing.skipped) Log::Warning("Album: skipped " + s);
    photos_ = std::move(listing.photos);
    SetActive(bigView, false);
    ShowPage(0);
}

void AlbumPanel::OnDestroy() {
    thumbs_.reset();  // waits for the picture being made; the rest is dropped
}

// Rounds up, and gives at least 1 so that an empty album still has a page 0. With 6 cells, 13
// photos give (13 + 5) / 6 = 3 pages. Counting at least one cell keeps the division defined when
// the scene lists none.
int AlbumPanel::PageCount() const {
    const int per = std::max<int>(1, static_cast<int>(cells.size()));
    return std::max(1, (static_cast<int>(photos_.size()) + per - 1) / per);
}

// Clamps the page, so the arrow handlers can pass one past either end and simply redraw the page
// they are on.
void AlbumPanel::ShowPage(int page) {
    page_ = std::clamp(page, 0, PageCount() - 1);
    if (thumbs_) thumbs_->CancelWaiting();
    // A ticket of 0 means the cell waits for nothing. Resetting them all makes Update ignore
    // results that belong to the page just left.
    cellTickets_.assign(cells.size(), 0);
    for (size_t k = 0; k < cells.size(); ++k) {
        UITexture* cell = cells[k].get();
        if (!cell) continue;
        // Position in the whole album: on page 2 with 6 cells, cell 3 shows photo 2 * 6 + 3 = 15.
        const size_t index = static_cast<size_t>(page_) * cells.size() + k;
        // The old page's pictures go at once: memory holds one page of thumbnails.
        cell->mainTexture = nullptr;
        // The whole cell, frame and all.
        Transform* frame = cell->transform()->parent();
        (frame ? frame->gameObject() : cell->gameObject())->SetActive(index < photos_.size());
        // The flag is false for a grid picture and true for the big one requested in ShowBig.
        if (index < photos_.size() && thumbs_) cellTickets_[k] = thumbs_->Request(photos_[index], false);
    }
    SetActive(emptyPicture, photos_.empty());
    SetActive(prevPage, page_ > 0);
    SetActive(nextPage, page_ + 1 < PageCount());
}

void AlbumPanel::Update() {
    if (!thumbs_) return;
    // Repeatable runs show each picture in the same frame however fast the machine makes it.
    if (const auto& gallery = Engine::Get().app.gallery; gallery && gallery->waitsInPoll())
        thumbs_->WaitIdle();
    for (Thumbnailer::Result& r : thumbs_->TakeDone()) {
        if (r.ticket == bigTicket_) {
            bigTicket_ = 0;
            // shown_ is still the photo this ticket was requested for, because ShowBig sets the
            // two together and OnCloseBig clears both.
            if (!r.ok && shown_ >= 0) Log::Warning("Album: skipped " + photos_[shown_].path + ": " + r.error);
            if (UITexture* big = bigPicture.get()) big->mainTexture = TextureFrom(r.image, "photo");
            continue;
        }
        auto it = std::find(cellTickets_.begin(), cellTickets_.end(), r.ticket);
        if (it == cellTickets_.end()) continue;  // a page turned since
        // cellTickets_ runs parallel to cells, so the ticket's position is also the cell's number.
        const size_t k = static_cast<size_t>(it - cellTickets_.begin());
        *it = 0;
        const size_t index = static_cast<size_t>(page_) * cells.size() + k;
        if (!r.ok) {
            if (index < photos_.size())
                Log::Warning("Album: skipped " + photos_[index].path + ": " + r.error);
            continue;  // the cell stays as an empty frame
        }
        if (UITexture* cell = cells[k].get()) cell->mainTexture = TextureFrom(r.image, "thumbnail");
    }
}

// The text is the cell's number on the page, counted from 0: "2" on page 1 of a 6-cell grid opens
// photo 8.
void AlbumPanel::OnCellClicked(const std::string& cell) {
    int k = 0;
    if (!ParseItemNumber(cell, "AlbumPanel.OnCellClicked", k)) return;
    const int index = page_ * static_cast<int>(cells.size()) + k;
    // k is checked against the page as well as the album; otherwise a number that is too large
    // could open a photo from a later page.
    if (k < 0 || k >= static_cast<int>(cells.size()) || index >= static_cast<int>(photos_.size())) return;
    ShowBig(index);
}

void AlbumPanel::ShowBig(int index) {
    if (photos_.empty()) {
        OnCloseBig();
        return;
    }
    shown_ = std::clamp(index, 0, static_cast<int>(photos_.size()) - 1);
    SetActive(bigView, true);
    // The previous photo is cleared at once, so it is not seen under the new position while the
    // new picture is being made.
    if (UITexture* big = bigPicture.get()) big->mainTexture = nullptr;
    // Overwriting the ticket is what discards a slower result for the photo shown before.
    if (thumbs_) bigTicket_ = thumbs_->Request(photos_[static_cast<size_t>(shown_)], true);
    SetActive(bigPrev, shown_ > 0);
    SetActive(bigNext, shown_ + 1 < static_cast<int>(photos_.size()));
    Log::Info("Album: photo " + std::to_string(shown_ + 1) + " of " + std::to_string(photos_.size()));
}

void AlbumPanel::OnNextPage() {
    ShowPage(page_ + 1);
}
void AlbumPanel::OnPrevPage() {
    ShowPage(page_ - 1);
}
void AlbumPanel::OnBigNext() {
    // With the big view closed shown_ is -1, and without this test the step to 0 would open the
    // first photo.
    if (shown_ >= 0) ShowBig(shown_ + 1);
}
void AlbumPanel::OnBigPrev() {
    if (shown_ >= 0) ShowBig(shown_ - 1);
}

void AlbumPanel::OnCloseBig() {
    shown_ = -1;
    // A picture that finishes after closing then finds no matching ticket and is dropped.
    bigTicket_ = 0;
    if (UITexture* big = bigPicture.get()) big->mainTexture = nullptr;
    SetActive(bigView, false);
}

void AlbumPanel::OnDeleteClicked() {
    if (shown_ < 0) return;
    // The photo asked about, by name: the check may be answered after the view moved on.
    Ref<AlbumPanel> self(this);
    const std::string name = photos_[static_cast<size_t>(shown_)].name;
    GrownUpGate::AskThen([self, name] {
        AlbumPanel* album = self.get();
        if (!album || album->shown_ < 0 || album->photos_[static_cast<size_t>(album->shown_)].name != name)
            return;
        album->DeleteShown();
    });
}

// Needs shown_ to be a valid position; the callback in OnDeleteClicked checks this just before the
// call.
void AlbumPanel::DeleteShown() {
    const AlbumPhoto photo = photos_[static_cast<size_t>(shown_)];
    // unlink removes the entry itself, never what a link would point to; the listing kept only
    // regular files, and the entry is checked again here.
    struct stat st {};
    // The tests run left to right, so unlink is reached only for an entry that exists and is a
    // regular file. On failure the list, both views and the cached thumbnail stay as they were.
    if (::lstat(photo.path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || ::unlink(photo.path.c_str()) != 0) {
        Log::Warning("Album: " + photo.path + " could not be deleted");
        return;
    }
    if (thumbs_)
        if (const std::string cached = thumbs_->CacheFileOf(photo); !cached.empty()) ::unlink(cached.c_str());
    Log::Info("Album: deleted " + photo.name);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClickSound();
    photos_.erase(photos_.begin() + shown_);
    const int next = shown_;
    // Removing the last photo of the last page can remove the page too: with 6 cells, going from
    // 13 photos to 12 moves page 2 back to page 1. This comes before ShowBig because ShowPage
    // cancels waiting requests, and the big picture's request must follow that.
    ShowPage(std::min(page_, PageCount() - 1));
    // The same position now holds the following photo. Deleting position 4 of 5 leaves 4 photos,
    // so min(4, 3) shows the one before instead.
    if (photos_.empty())
        OnCloseBig();
    else
        ShowBig(std::min(next, static_cast<int>(photos_.size()) - 1));
}

void AlbumPanel::OnHomeClicked() {
    if (auto* nav = GameNavigationController::Instance()) nav->PopMenu();
}

}  // namespace zd
