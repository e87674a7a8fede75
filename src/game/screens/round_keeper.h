#pragma once
// Keeps the round in progress across launches. The round is saved when the child leaves one of the
// round's screens (washing, the whole hand), when the game goes to the background or quits, and at
// most every `saveEverySeconds` while she plays; the snapshot of the screens' state is taken on the
// main thread (painted pixels shared with their textures, not copied) and written by RoundStore's
// worker. On the next start the main menu offers to go on
// (`GoOn`), which opens the screen the round was on and puts everything back.
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/type_registry.h"
#include "game/core/game_state.h"
#include "game/core/round_store.h"
#include "game/screens/round_capture.h"

namespace zd {

class HandDecorationPanel;
class HandWashPanel;

class RoundKeeper : public Component {
    ZD_COMPONENT("RoundKeeper")
  public:
    float saveEverySeconds = 10;

    /// The live keeper (none before the scene starts it).
    static RoundKeeper* Instance();

    /// The round the main menu offers to go on with, if any.
    const RoundSnapshot* Offered() const { return offered_ ? &*offered_ : nullptr; }
    /// Opens the offered round where it was left (nothing when there is none).
    void GoOn();
    /// Copies the round off the screens and hands it to the writer, if a round is being played.
    void SaveNow();

    static void Describe(TypeBuilder<RoundKeeper>& t);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    void OnStateChanged(GameState top);
    void Restore();

    std::unique_ptr<RoundStore> store_;
    std::optional<RoundSnapshot> offered_;
    int navToken_ = -1;
    // The round screen being played (HandWashPanel or HandDecorationPanel), or MainMenu for none.
    GameState playing_ = GameState::MainMenu;
    Ref<HandDecorationPanel> hand_;
    float lastSave_ = 0;
    std::optional<RoundSnapshot> restoring_;
    int restoreFrame_ = 0;
};

}  // namespace zd
