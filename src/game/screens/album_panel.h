#pragma once
// The album: the photos of the game's album folder (where the gallery saves them), newest first, a
// page of thumbnails at a time with arrows to turn the page; a tap shows a photo big, with arrows to
// the next and the one before. Thumbnails are made and cached off the main thread, and only the
// shown page's are held. Deleting the photo shown asks a grown-up first.
#include <memory>
#include <string>
#include <vector>

#include "game/core/base_panel.h"
#include "platform/album_photos.h"

namespace zd {

class Thumbnailer;
class UITexture;

class AlbumPanel : public BasePanel {
    ZD_COMPONENT("AlbumPanel")
  public:
    /// The album's folder name under the pictures folder.
    std::string albumName = "Orelia Zire Daziv";
    /// The thumbnails of one page, in reading order; their buttons call OnCellClicked("0"...).
    std::vector<Ref<UITexture>> cells;
    Ref<GameObject> prevPage, nextPage;
    /// Shown when there is nothing to show (no photos, or a folder that cannot be read).
    Ref<GameObject> emptyPicture;
    /// The big view: its holder, the picture, its arrows and the delete control.
    Ref<GameObject> bigView;
    Ref<UITexture> bigPicture;
    Ref<GameObject> bigPrev, bigNext;
    int thumbWidth = 240, thumbHeight = 135;

    AlbumPanel();
    ~AlbumPanel() override;

    void OnCellClicked(const std::string& cell);
    void OnNextPage();
    void OnPrevPage();
    void OnBigNext();
    void OnBigPrev();
    void OnCloseBig();
    /// Asks a grown-up, then deletes the photo shown big.
    void OnDeleteClicked();
    void OnHomeClicked();

    /// The photos listed when the screen opened (newest first), less those deleted since.
    const std::vector<AlbumPhoto>& photos() const { return photos_; }
    int page() const { return page_; }
    int shown() const { return shown_; }
    int PageCount() const;

    static void Describe(TypeBuilder<AlbumPanel>& t);

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ShowPage(int page);
    void ShowBig(int index);
    void DeleteShown();
    std::string Folder() const;

    std::unique_ptr<Thumbnailer> thumbs_;
    std::vector<AlbumPhoto> photos_;
    std::vector<uint64_t> cellTickets_;
    uint64_t bigTicket_ = 0;
    int page_ = 0;
    int shown_ = -1;
};

}  // namespace zd
