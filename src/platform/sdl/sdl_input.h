#pragma once
// Turns SDL events into the game's InputFrame: touches with small finger ids and phases, the left
// mouse button as one more finger, keys by name, quit and background changes.
#include <SDL.h>

#include <array>
#include <cstdint>

#include "platform/input_frame.h"

namespace zd {

/// Window size in SDL's window units and the drawable's size in pixels (they differ on HiDPI).
struct SdlViewGeometry {
    int windowWidth = 1, windowHeight = 1;
    int pixelWidth = 1, pixelHeight = 1;
};

/// The number of fingers tracked at once; a further finger is ignored until one lifts.
inline constexpr int kMaxFingers = 20;

/// Keeps which finger sits in which slot between frames. Use per frame: BeginFrame, Feed for each
/// event, EndFrame.
class SdlInputMapper {
  public:
    /// Clears `frame` for a new frame of input and reports what the last frame still owed: the end of
    /// a finger that went down and up within it, the move of one that went down and moved.
    void BeginFrame(InputFrame& frame);
    /// Adds one event's effect to `frame`. Positions become drawable pixels, origin bottom-left, y up.
    /// Touch fingers take the first free id 0..19 until they lift; the left mouse button does the
    /// same (so it is finger 0 whenever no finger is down). Mouse events that SDL made up from a
    /// touch, and touches made up from the mouse, are ignored, so each physical input yields one
    /// stream. Each finger appears at most once per frame: moves merge, and a phase that would
    /// follow a Began in the same frame is reported in the next one. An id freed by a lift is handed
    /// out again from the next frame on.
    void Feed(const SDL_Event& event, const SdlViewGeometry& view, InputFrame& frame);
    /// Reports fingers that are held but did not move this frame as Stationary, and the mouse
    /// buttons held at the end of the frame.
    void EndFrame(InputFrame& frame);

    /// How many fingers (the mouse included) are down.
    int FingersDown() const;

  private:
    enum class SlotState {
        Free,
        Down,
        Lifting,   // lifted in the frame it went down; its end is reported next frame
        Released,  // its end is in this frame; free again next frame
    };
    // What occupies a finger slot: a touch finger of some touch device, or the mouse.
    struct Slot {
        SlotState state = SlotState::Free;
        bool mouse = false;
        SDL_TouchID touch = 0;
        SDL_FingerID finger = 0;
        float x = 0, y = 0;
        int entry = -1;         // its entry in this frame's touches, or -1
        bool moveOwed = false;  // moved after its Began in the same frame
        TouchPhase endPhase = TouchPhase::Ended;
    };

    int FindTouch(SDL_TouchID touch, SDL_FingerID finger) const;
    int FindMouse() const;
    int Claim();
    void Begin(int slot, float x, float y, InputFrame& frame);
    void Move(int slot, float x, float y, InputFrame& frame);
    void End(int slot, TouchPhase phase, InputFrame& frame);
    void CancelAll(InputFrame& frame);
    void OnMouse(const SDL_Event& e, const SdlViewGeometry& view, InputFrame& frame);
    void OnKey(const SDL_KeyboardEvent& e, InputFrame& frame);
    void OnWindow(const SDL_WindowEvent& e, InputFrame& frame);

    std::array<Slot, kMaxFingers> slots_{};
    bool mouseHeld_[3] = {false, false, false};
    bool mouseKnown_ = false;
    float mouseX_ = 0, mouseY_ = 0;
    bool warnedFull_ = false;
};

}  // namespace zd
