/*
 * Shows the grown-ups' settings and applies each change at once. The values live in CornerSettings
 * rather than in the panel: a handler stores the new value there, informs the sound manager or the
 * play-time reminder where one is concerned, and calls ShowAll, which reads everything back and
 * redraws it. Resetting progress is a separate exchange of two steps, a question in resetAsk and a
 * confirmation in resetDone.
 */
#include "game/screens/grown_ups_corner_panel.h"

#include <cmath>

#include "engine/application.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/core/corner_settings.h"
#include "game/core/game_identity.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/play_time_reminder.h"
#include "game/core/sound_manager.h"
#include "game/screens/item_number.h"
#include "game/screens/set_active.h"
#include "platform/log.h"
#include "ui/ui_label.h"

namespace zd {
namespace {

// A label that is not set is skipped, so the callers need no test of their own.
void SetText(const Ref<UILabel>& label, const std::string& text) {
    if (UILabel* l = label.get()) l->text = text;
}

// Rounds instead of truncating, because repeated float steps can land just below the intended
// value: 0.6999 reads as 70%, not 69%.
std::string Percent(float v) {
    return std::to_string(static_cast<int>(std::lround(v * 100))) + "%";
}

}  // namespace

void GrownUpsCornerPanel::Describe(TypeBuilder<GrownUpsCornerPanel>& t) {
    DescribePanel(t);
    t.Field("musicLevel", &GrownUpsCornerPanel::musicLevel)
        .Field("effectsLevel", &GrownUpsCornerPanel::effectsLevel)
        .Field("advertsState", &GrownUpsCornerPanel::advertsState)
        .Field("advertsCross", &GrownUpsCornerPanel::advertsCross)
        .Field("folderText", &GrownUpsCornerPanel::folderText)
        .Field("breakMarks", &GrownUpsCornerPanel::breakMarks)
        .Field("breakChoices", &GrownUpsCornerPanel::breakChoices)
        .Field("resetAsk", &GrownUpsCornerPanel::resetAsk)
        .Field("resetDone", &GrownUpsCornerPanel::resetDone)
        .Method("OnMusicDown", &GrownUpsCornerPanel::OnMusicDown)
        .Method("OnMusicUp", &GrownUpsCornerPanel::OnMusicUp)
        .Method("OnEffectsDown", &GrownUpsCornerPanel::OnEffectsDown)
        .Method("OnEffectsUp", &GrownUpsCornerPanel::OnEffectsUp)
        .Method("OnAdvertsClicked", &GrownUpsCornerPanel::OnAdvertsClicked)
        .Method("OnOpenPhotosClicked", &GrownUpsCornerPanel::OnOpenPhotosClicked)
        .Method("OnBreakClicked", &GrownUpsCornerPanel::OnBreakClicked)
        .Method("OnResetClicked", &GrownUpsCornerPanel::OnResetClicked)
        .Method("OnResetYes", &GrownUpsCornerPanel::OnResetYes)
        .Method("OnResetNo", &GrownUpsCornerPanel::OnResetNo)
        .Method("OnCloseClicked", &GrownUpsCornerPanel::OnCloseClicked);
}

// An empty result means there is no gallery; ShowAll and OnOpenPhotosClicked both test for it
// before using the path.
std::string GrownUpsCornerPanel::PhotoFolder() {
    const auto& gallery = Engine::Get().app.gallery;
    return gallery ? gallery->picturesDir() + "/" + kAlbumFolder : std::string();
}

std::string GrownUpsCornerPanel::FileLink(const std::string& path) {
    // Each part is encoded alone, so the slashes stay the path's own.
    std::string link = "file://";
    size_t start = 0;
    // The comparison includes the size itself, so a path ending in a slash gets one last empty
    // part; substr accepts that start. The loop leaves through the break at the part with no slash
    // after it.
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string::npos ? path.size() : slash;
        link += Application::EscapeURL(path.substr(start, end - start));
        if (slash == std::string::npos) break;
        link += '/';
        start = slash + 1;
    }
    return link;
}

void GrownUpsCornerPanel::Start() {
    SetActive(resetAsk, false);
    SetActive(resetDone, false);
    ShowAll();
}

// Redraws every setting rather than the one that changed, so handlers can call it without saying
// what they touched.
void GrownUpsCornerPanel::ShowAll() {
    SetText(musicLevel, Percent(CornerSettings::MusicVolume()));
    SetText(effectsLevel, Percent(CornerSettings::EffectsVolume()));
    const bool off = CornerSettings::AdvertsOff();
    SetText(advertsState, off ? "Adverts: off" : "Adverts: on");
    SetActive(advertsCross, off);
    const std::string folder = PhotoFolder();
    SetText(folderText, folder.empty() ? "Photos cannot be saved on this device" : folder);
    const int minutes = CornerSettings::BreakMinutes();
    // Marks and choices are paired by position. A mark with no matching choice is hidden, which
    // also keeps the index into breakChoices in range.
    for (size_t k = 0; k < breakMarks.size(); ++k)
        SetActive(breakMarks[k], k < breakChoices.size() && breakChoices[k] == minutes);
}

// The volume is read back after it is stored, so the sound manager, the log and the label all get
// the value CornerSettings holds rather than the sum passed in.
void GrownUpsCornerPanel::StepMusic(float by) {
    CornerSettings::SetMusicVolume(CornerSettings::MusicVolume() + by);
    if (SoundManager* s = SoundManager::Instance()) s->SetMusicVolume(CornerSettings::MusicVolume());
    Log::Info("GrownUpsCorner: music at " + Percent(CornerSettings::MusicVolume()));
    ShowAll();
}

// Keeps the same store, read back, apply and redraw order as StepMusic; a change to one usually
// belongs in the other.
void GrownUpsCornerPanel::StepEffects(float by) {
    CornerSettings::SetEffectsVolume(CornerSettings::EffectsVolume() + by);
    if (SoundManager* s = SoundManager::Instance()) s->SetEffectsVolume(CornerSettings::EffectsVolume());
    Log::Info("GrownUpsCorner: effects at " + Percent(CornerSettings::EffectsVolume()));
    ShowAll();
}

void GrownUpsCornerPanel::OnMusicDown() {
    StepMusic(-CornerSettings::kVolumeStep);
}
void GrownUpsCornerPanel::OnMusicUp() {
    StepMusic(CornerSettings::kVolumeStep);
}
void GrownUpsCornerPanel::OnEffectsDown() {
    StepEffects(-CornerSettings::kVolumeStep);
}
void GrownUpsCornerPanel::OnEffectsUp() {
    StepEffects(CornerSettings::kVolumeStep);
}

void GrownUpsCornerPanel::OnAdvertsClicked() {
    // Storing the flag is all that happens to the setting here; unlike the volumes, it is not
    // handed to a running service.
    CornerSettings::SetAdvertsOff(!CornerSettings::AdvertsOff());
    Log::Info(std::string("GrownUpsCorner: adverts ") + (CornerSettings::AdvertsOff() ? "off" : "on"));
    ShowAll();
}

void GrownUpsCornerPanel::OnOpenPhotosClicked() {
    const std::string folder = PhotoFolder();
    if (folder.empty()) {
        Log::Warning("GrownUpsCorner: photos cannot be saved on this device, so there is no folder to open");
        return;
    }
    // The link opener hands it to the device as one argument; no shell reads the path.
    Application::OpenURL(FileLink(folder));
}

// The choice arrives as text and must pass two tests, being a number and being one of the offered
// choices. If either fails, the stored minutes and the running count are left alone.
void GrownUpsCornerPanel::OnBreakClicked(const std::string& minutes) {
    int m = 0;
    if (!ParseItemNumber(minutes, "GrownUpsCornerPanel.OnBreakClicked", m)) return;
    if (!CornerSettings::IsBreakChoice(m)) {
        Log::Error("GrownUpsCornerPanel.OnBreakClicked: " + minutes + " is not a reminder choice");
        return;
    }
    // Stored before Restart, which is not given the new minutes.
    CornerSettings::SetBreakMinutes(m);
    // The time is counted from when the grown-up set it.
    if (PlayTimeReminder* reminder = PlayTimeReminder::Instance()) reminder->Restart();
    Log::Info("GrownUpsCorner: break reminder " +
              (m == 0 ? std::string("off") : std::to_string(m) + " minutes"));
    ShowAll();
}

void GrownUpsCornerPanel::OnResetClicked() {
    // Clears the confirmation of an earlier reset, so it does not stand beside the new question.
    SetActive(resetDone, false);
    SetActive(resetAsk, true);
}

// OnResetClicked merely opens the question; the progress is cleared here, and the confirmation
// appears after that call returns.
void GrownUpsCornerPanel::OnResetYes() {
    SetActive(resetAsk, false);
    CornerSettings::ResetProgress();
    SetActive(resetDone, true);
    if (SoundManager* s = SoundManager::Instance()) s->PlayLevelCompleteSound();
}

void GrownUpsCornerPanel::OnResetNo() {
    SetActive(resetAsk, false);
}

void GrownUpsCornerPanel::OnCloseClicked() {
    PopTopPanel();
}

// While the reset question is open, the back key answers no and the panel stays; the next press
// closes the panel. If resetAsk is not set, the first press closes it.
void GrownUpsCornerPanel::BackBtnPressed() {
    if (GameObject* ask = resetAsk.get(); ask && ask->activeSelf()) {
        PlayClick();
        OnResetNo();
        return;
    }
    PlayClick();
    PopTopPanel();
}

}  // namespace zd
