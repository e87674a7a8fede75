/*
 * Registers the component types of the game layer and connects lower-level classes to the managers
 * they may not include. RegisterGameTypes first has the UI and tween layers register their types,
 * then adds its own to the shared registry, and finally installs callbacks on Daubix,
 * PendingUnlock, IsolatedFingerPanel and GameNavigationController. The callbacks capture nothing
 * and look up GameManager or GrownUpGate each time they run, so neither has to exist at
 * registration. Each one has an answer for the case where its manager or gate is absent.
 */
#include "game/game_types.h"

#include "engine/settings.h"
#include "engine/type_registry.h"
#include "game/ads/ad_manager.h"
#include "game/ads/banner_on_off.h"
#include "game/ads/daily_bonus_popup.h"
#include "game/ads/daily_bonus_unit_m.h"
#include "game/ads/house_ad_view.h"
#include "game/ads/reward_final_remover.h"
#include "game/ads/show_banner.h"
#include "game/ads/surprize_box.h"
#include "game/ads/try_later_video_popup.h"
#include "game/ads/unlock_offer_reward.h"
#include "game/ads/watch_video_popup.h"
#include "game/catalog/pending_unlock.h"
#include "game/catalog/player.h"
#include "game/core/back_key_closes.h"
#include "game/core/base_buttons_menu.h"
#include "game/core/base_panel.h"
#include "game/core/collider_off.h"
#include "game/core/game_manager.h"
#include "game/core/game_navigation_controller.h"
#include "game/core/menu_scripts.h"
#include "game/core/more_game_scripts.h"
#include "game/core/play_time_reminder.h"
#include "game/core/setting.h"
#include "game/core/sound_manager.h"
#include "game/outreach/gate_hold_button.h"
#include "game/outreach/grown_up_gate.h"
#include "game/outreach/link_open.h"
#include "game/outreach/privacy_policy_panel.h"
#include "game/outreach/rate_script.h"
#include "game/paint/daubix.h"
#include "game/photo/capture_gallery_screenshot.h"
#include "game/photo/capture_screen_shot.h"
#include "game/photo/photo_saved_flight.h"
#include "game/screens/album_panel.h"
#include "game/screens/album_swipe.h"
#include "game/screens/apply_contration.h"
#include "game/screens/apply_expand.h"
#include "game/screens/apply_left_rotation.h"
#include "game/screens/apply_right_rotation.h"
#include "game/screens/apply_washing_material.h"
#include "game/screens/bounce_play_anim.h"
#include "game/screens/break_reminder_panel.h"
#include "game/screens/character_tap_screen.h"
#include "game/screens/congratz_popup.h"
#include "game/screens/decoration_drag.h"
#include "game/screens/decoration_tools.h"
#include "game/screens/emit_shine_particles.h"
#include "game/screens/grown_ups_corner_panel.h"
#include "game/screens/hand_decoration_panel.h"
#include "game/screens/hand_wash_panel.h"
#include "game/screens/isolated_finger_panel.h"
#include "game/screens/item_list.h"
#include "game/screens/main_menu_panel.h"
#include "game/screens/my_scroll_view.h"
#include "game/screens/nail_paint_area.h"
#include "game/screens/popups_bounce_animaion.h"
#include "game/screens/reset_finger_confirmation_popup.h"
#include "game/screens/reset_hand_confirmation_popup.h"
#include "game/screens/round_keeper.h"
#include "game/screens/round_offer.h"
#include "game/screens/selection_screen_panel.h"
#include "game/screens/set_render_queue.h"
#include "game/screens/set_render_queue_particles.h"
#include "game/screens/show_object.h"
#include "game/screens/tool_follow_finger.h"
#include "tween/tween_types.h"
#include "ui/ui_types.h"

namespace zd {

// The game layer's one list of component types; the layers below keep theirs.
void RegisterGameTypes() {
    // The game's components are built on the UI and tween layers, whose own lists are filled by
    // these two calls; a type from those layers belongs there and not below.
    RegisterUiTypes();
    RegisterTweenTypes();
    // A new component of the game layer needs its header included above and an Add line here,
    // under the group of the folder it lives in.
    auto& r = TypeRegistry::Get();
    // core
    r.Add<GameManager>();
    r.Add<GameNavigationController>();
    r.Add<BasePanel>();
    r.Add<SoundManager>();
    r.Add<BaseButtonsMenu>();
    r.Add<Setting>();
    r.Add<MenuScripts>();
    r.Add<ColliderOff>();
    r.Add<MoreGameScripts>();
    r.Add<BackKeyCloses>();
    r.Add<PlayTimeReminder>();
    // catalog
    r.Add<Player>();
    r.Add<PendingUnlock>();
    // paint
    r.Add<Daubix>();
    // screens
    r.Add<ItemList>();
    r.Add<MyScrollView>();
    r.Add<PopupsBounceAnimaion>();
    r.Add<BouncePlayAnim>();
    r.Add<SetRenderQueue>();
    r.Add<SetRenderQueueParticles>();
    r.Add<MainMenuPanel>();
    r.Add<RoundKeeper>();
    r.Add<RoundOffer>();
    r.Add<AlbumPanel>();
    r.Add<AlbumSwipe>();
    r.Add<GrownUpsCornerPanel>();
    r.Add<BreakReminderPanel>();
    r.Add<PhotoSavedFlight>();
    r.Add<SelectionScreenPanel>();
    r.Add<CharacterTapScreen>();
    r.Add<HandWashPanel>();
    // The capital A in "MAterial" is how the class itself is spelled, unlike its header's name;
    // the two must not be "matched up" here alone.
    r.Add<ApplyWashingMAterial>();
    r.Add<EmitShineParticles>();
    r.Add<ToolFollowFinger>();
    r.Add<ShowObject>();
    r.Add<DecorationTools>();
    r.Add<HandDecorationPanel>();
    r.Add<IsolatedFingerPanel>();
    r.Add<NailPaintArea>();
    r.Add<DecorationDrag>();
    r.Add<ApplyContration>();
    r.Add<ApplyExpand>();
    r.Add<ApplyLeftRotation>();
    r.Add<ApplyRightRotation>();
    r.Add<ResetFingerConfirmationPopup>();
    r.Add<ResetHandConfirmationPopup>();
    r.Add<CongratzPopup>();
    // photo
    r.Add<CaptureScreenShot>();
    r.Add<CaptureGalleryScreenshot>();
    // ads
    r.Add<AdManager>();
    r.Add<ShowBanner>();
    r.Add<BannerOnOff>();
    r.Add<HouseAdView>();
    r.Add<RewardFinalRemover>();
    r.Add<UnlockOfferReward>();
    r.Add<WatchVideoPopup>();
    r.Add<TryLaterVideoPopup>();
    r.Add<DailyBonusUnitM>();
    r.Add<DailyBonusPopup>();
    r.Add<SurprizeBox>();
    // outreach
    r.Add<RateScript>();
    r.Add<PrivacyPolicyPanel>();
    r.Add<LinkOpen>();
    r.Add<GrownUpGate>();
    r.Add<GateHoldButton>();

    // The lower floors ask the higher ones through these hooks, so that no include climbs.
    Daubix::SetOnStarted([](Daubix& painter) {
        // Each painter that starts replaces the one the manager held, so the manager refers to the
        // latest. Without a manager the start passes unrecorded.
        if (GameManager* manager = GameManager::Instance()) manager->daubix = Ref<Daubix>(&painter);
    });
    PendingUnlock::SetHiddenCharacterUnlocking([] {
        GameManager* gm = GameManager::Instance();
        // The null check comes first, so with no manager the answer is false, meaning no hidden
        // character is being unlocked.
        return gm && gm->onUnlockCharacterClicked;
    });
    // Answers whether the reward for the item called `name` under `list` is running. The list is
    // used without a check, so the caller must pass a real object.
    IsolatedFingerPanel::SetRewardRunning([](GameObject* list, const std::string& name) {
        for (RewardFinalRemover* badge : list->GetComponentsInChildren<RewardFinalRemover>(true)) {
            GameObject* item = badge->item();
            // The first badge whose item has the name decides, and later ones are not looked at.
            // With badges for "ring1" and "ring3" and the name "ring3", the first is passed over
            // and the second's settings entry is read: 1 gives true, any other value false. A
            // badge without an item is skipped.
            if (item && item->name == name) return Settings::GetInt(badge->Key()) == 1;
        }
        // No badge carries the name, so no reward is running for that item.
        return false;
    });
    // Two functions are handed over together, and their order matters: the first closes a question
    // that is already showing, the second raises the question about quitting. Both return bool, so
    // swapping them would still compile.
    GameNavigationController::SetBackKeyGate({[] {
                                                  GrownUpGate* gate = GrownUpGate::Instance();
                                                  // False means there was nothing to close; true is
                                                  // returned only after an open question has been
                                                  // closed, so one call never does both.
                                                  if (!gate || !gate->isAsking()) return false;
                                                  gate->Close();
                                                  return true;
                                              },
                                              [] {
                                                  GrownUpGate* gate = GrownUpGate::Instance();
                                                  if (gate) gate->AskToQuit();
                                                  // Tells whether there was a gate to ask, not what
                                                  // the grown-up answered. False therefore lets the
                                                  // navigation code know that no question was raised.
                                                  return gate != nullptr;
                                              }});
}

}  // namespace zd
