/*
 * Folds SDL events into one InputFrame per frame, with touch fingers and the left mouse button
 * sharing one set of slots whose index is the finger id. A slot's entry points at the touch it
 * already has in this frame's list, so a later move or lift edits that touch instead of adding a
 * second. What may not overwrite a Began is kept in the slot and paid out by the next BeginFrame.
 * The same frame object must therefore go through BeginFrame, Feed and EndFrame, as the entries
 * are indexes into its touches.
 */
#include "platform/sdl/sdl_input.h"

#include <cctype>

#include "platform/log.h"

namespace zd {
namespace {

// InputFrame numbers the buttons left, right, middle.
int MouseButtonIndex(uint8_t button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            // Other buttons, such as side buttons, give -1; OnMouse then takes only the pointer
            // position from the event.
            return -1;
    }
}

// Scales window units to drawable pixels and flips y. In an 800 x 600 window with a 1600 x 1200
// drawable, (100, 50) becomes (200, 1200 - 100) = (200, 1100). A window size of zero is taken as 1
// to avoid dividing by it.
void WindowToPixels(int x, int y, const SdlViewGeometry& v, float& px, float& py) {
    const float sx =
        static_cast<float>(v.pixelWidth) / static_cast<float>(v.windowWidth > 0 ? v.windowWidth : 1);
    const float sy =
        static_cast<float>(v.pixelHeight) / static_cast<float>(v.windowHeight > 0 ? v.windowHeight : 1);
    px = static_cast<float>(x) * sx;
    py = static_cast<float>(v.pixelHeight) - static_cast<float>(y) * sy;
}

std::string KeyName(SDL_Keycode key) {
    // The Android back button is the game's escape key.
    if (key == SDLK_ESCAPE || key == SDLK_AC_BACK) return "escape";
    std::string name = SDL_GetKeyName(key);
    // Names become lower case, "Left Shift" turning into "left shift". The cast matters because
    // tolower is undefined for negative values, which bytes of a non-ASCII name can be.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name;
}

}  // namespace

void SdlInputMapper::BeginFrame(InputFrame& frame) {
    frame = InputFrame{};
    for (int i = 0; i < kMaxFingers; ++i) {
        Slot& s = slots_[i];
        // Last frame's index means nothing in the emptied touch list.
        s.entry = -1;
        // Each slot takes one step per frame. A tap within frame 1 shows Began in frame 1 and its
        // end in frame 2, and its id is free in frame 3. A move still owed by a lifting finger is
        // dropped, since the end carries the last position.
        if (s.state == SlotState::Released) {
            s = Slot{};
        } else if (s.state == SlotState::Lifting) {
            s.entry = static_cast<int>(frame.touches.size());
            frame.touches.push_back({i, s.endPhase, s.x, s.y});
            s.state = SlotState::Released;
        } else if (s.state == SlotState::Down && s.moveOwed) {
            s.entry = static_cast<int>(frame.touches.size());
            frame.touches.push_back({i, TouchPhase::Moved, s.x, s.y});
            s.moveOwed = false;
        }
    }
}

void SdlInputMapper::Feed(const SDL_Event& e, const SdlViewGeometry& view, InputFrame& frame) {
    switch (e.type) {
        case SDL_FINGERDOWN: {
            // Touches SDL made up from the mouse: the mouse stream below already carries them.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
            if (FindTouch(e.tfinger.touchId, e.tfinger.fingerId) >= 0) break;  // already down
            const int slot = Claim();
            if (slot < 0) break;
            slots_[slot].touch = e.tfinger.touchId;
            slots_[slot].finger = e.tfinger.fingerId;
            // SDL gives finger positions as fractions from the top left: (0.25, 0.25) on a 1280 x
            // 720 drawable becomes (320, 540).
            Begin(slot, e.tfinger.x * static_cast<float>(view.pixelWidth),
                  (1.0f - e.tfinger.y) * static_cast<float>(view.pixelHeight), frame);
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int slot = FindTouch(e.tfinger.touchId, e.tfinger.fingerId);
            if (slot < 0) break;  // a finger we never saw go down (or one we had no room for)
            // A lift can carry a new position, so it is stored before End reports the finger.
            Move(slot, e.tfinger.x * static_cast<float>(view.pixelWidth),
                 (1.0f - e.tfinger.y) * static_cast<float>(view.pixelHeight), frame);
            if (e.type == SDL_FINGERUP) End(slot, TouchPhase::Ended, frame);
            break;
        }
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            OnMouse(e, view, frame);
            break;
        case SDL_KEYDOWN:
            OnKey(e.key, frame);
            break;
        case SDL_WINDOWEVENT:
            OnWindow(e.window, frame);
            break;
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            frame.quitRequested = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
        case SDL_APP_DIDENTERBACKGROUND:
            frame.wentToBackground = true;
            CancelAll(frame);
            break;
        case SDL_APP_WILLENTERFOREGROUND:
        case SDL_APP_DIDENTERFOREGROUND:
            frame.cameToForeground = true;
            break;
        default:
            break;
    }
}

void SdlInputMapper::EndFrame(InputFrame& frame) {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Slot& s = slots_[i];
        // No entry by now means the finger neither began, moved nor had anything owed this frame.
        if (s.state == SlotState::Down && s.entry < 0)
            frame.touches.push_back({i, TouchPhase::Stationary, s.x, s.y});
    }
    // Held state outlives the frame, unlike mouseDown and mouseUp: a click within one frame sets
    // both of those and leaves mouseHeld false.
    for (int b = 0; b < 3; ++b) frame.mouseHeld[b] = mouseHeld_[b];
    frame.mousePresent = mouseKnown_;
    frame.mouseX = mouseX_;
    frame.mouseY = mouseY_;
}

int SdlInputMapper::FingersDown() const {
    int n = 0;
    for (const Slot& s : slots_) n += s.state == SlotState::Down;
    return n;
}

int SdlInputMapper::FindTouch(SDL_TouchID touch, SDL_FingerID finger) const {
    for (int i = 0; i < kMaxFingers; ++i) {
        const Slot& s = slots_[i];
        // Only slots that are down match, so a finger id SDL uses again gets a new slot while the
        // old one still reports its end. The device is compared too, as finger ids can repeat
        // between devices.
        if (s.state == SlotState::Down && !s.mouse && s.touch == touch && s.finger == finger) return i;
    }
    return -1;
}

// After press, release and press within one frame the first slot is already lifting, so this finds
// none and the second press gets a slot of its own.
int SdlInputMapper::FindMouse() const {
    for (int i = 0; i < kMaxFingers; ++i)
        if (slots_[i].state == SlotState::Down && slots_[i].mouse) return i;
    return -1;
}

int SdlInputMapper::Claim() {
    for (int i = 0; i < kMaxFingers; ++i) {
        // Lifting and Released slots are not handed out, which keeps two fingers from sharing an
        // id in one frame. The caller fills in who holds the slot and then calls Begin.
        if (slots_[i].state == SlotState::Free) {
            slots_[i] = Slot{};
            slots_[i].state = SlotState::Down;
            return i;
        }
    }
    if (!warnedFull_) {
        Log::Warning("input: more than " + std::to_string(kMaxFingers) + " fingers down; ignoring the rest");
        warnedFull_ = true;
    }
    return -1;
}

void SdlInputMapper::Begin(int slot, float x, float y, InputFrame& frame) {
    Slot& s = slots_[slot];
    s.x = x;
    s.y = y;
    s.entry = static_cast<int>(frame.touches.size());
    frame.touches.push_back({slot, TouchPhase::Began, x, y});
}

void SdlInputMapper::Move(int slot, float x, float y, InputFrame& frame) {
    Slot& s = slots_[slot];
    // An unchanged position adds no entry, so EndFrame can still report the finger as Stationary.
    if (s.x == x && s.y == y) return;
    s.x = x;
    s.y = y;
    if (s.entry < 0) {
        s.entry = static_cast<int>(frame.touches.size());
        frame.touches.push_back({slot, TouchPhase::Moved, x, y});
    } else if (frame.touches[s.entry].phase == TouchPhase::Began) {
        // Down at (10, 10), then moves to (12, 10) and (15, 10): this frame shows Began at (10,
        // 10), the next one Moved at (15, 10).
        s.moveOwed = true;  // the Began keeps where the finger went down
    } else {
        frame.touches[s.entry].x = x;
        frame.touches[s.entry].y = y;
    }
}

void SdlInputMapper::End(int slot, TouchPhase phase, InputFrame& frame) {
    Slot& s = slots_[slot];
    // Overwriting a Began would hide the press from the game, so the end waits a frame. A Moved
    // entry is simply replaced by the end.
    if (s.entry >= 0 && frame.touches[s.entry].phase == TouchPhase::Began) {
        s.state = SlotState::Lifting;
        s.endPhase = phase;
    } else {
        if (s.entry >= 0)
            frame.touches[s.entry] = {slot, phase, s.x, s.y};
        else
            frame.touches.push_back({slot, phase, s.x, s.y});
        s.state = SlotState::Released;
    }
    // A lift makes room again, so the next overflow is worth a new warning.
    warnedFull_ = false;
}

void SdlInputMapper::CancelAll(InputFrame& frame) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (slots_[i].state == SlotState::Down) End(i, TouchPhase::Canceled, frame);
    // No mouseUp is reported for these buttons. A release that arrives later sets mouseUp but
    // finds no mouse finger to end.
    for (bool& held : mouseHeld_) held = false;
}

void SdlInputMapper::OnMouse(const SDL_Event& e, const SdlViewGeometry& view, InputFrame& frame) {
    // With touch-to-mouse synthesis off SDL should not send these, but some platforms do anyway;
    // the touch stream already carries that finger.
    const uint32_t which = e.type == SDL_MOUSEMOTION ? e.motion.which : e.button.which;
    if (which == SDL_TOUCH_MOUSEID) return;

    const int wx = e.type == SDL_MOUSEMOTION ? e.motion.x : e.button.x;
    const int wy = e.type == SDL_MOUSEMOTION ? e.motion.y : e.button.y;
    WindowToPixels(wx, wy, view, mouseX_, mouseY_);
    mouseKnown_ = true;

    const int mouseSlot = FindMouse();
    if (e.type == SDL_MOUSEMOTION) {
        if (mouseSlot >= 0) Move(mouseSlot, mouseX_, mouseY_, frame);
        return;
    }
    const int button = MouseButtonIndex(e.button.button);
    if (button < 0) return;
    if (e.type == SDL_MOUSEBUTTONDOWN) {
        frame.mouseDown[button] = true;
        mouseHeld_[button] = true;
        if (button == 0 && mouseSlot < 0) {
            const int slot = Claim();
            // With all slots taken the press still counts as a mouse button; only its finger is
            // missing.
            if (slot < 0) return;
            slots_[slot].mouse = true;
            Begin(slot, mouseX_, mouseY_, frame);
        }
    } else {
        frame.mouseUp[button] = true;
        mouseHeld_[button] = false;
        if (button == 0 && mouseSlot >= 0) {
            Move(mouseSlot, mouseX_, mouseY_, frame);
            End(mouseSlot, TouchPhase::Ended, frame);
        }
    }
}

void SdlInputMapper::OnKey(const SDL_KeyboardEvent& e, InputFrame& frame) {
    // A key held down is listed once, not again for each repeat the system sends.
    if (e.repeat) return;
    std::string name = KeyName(e.keysym.sym);
    if (!name.empty()) frame.keysDown.push_back(std::move(name));
}

void SdlInputMapper::OnWindow(const SDL_WindowEvent& e, InputFrame& frame) {
    switch (e.event) {
        case SDL_WINDOWEVENT_CLOSE:
            frame.quitRequested = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            // Lifts that happen while we are away never reach us; end the fingers now rather than
            // leave them stuck down.
            frame.wentToBackground = true;
            CancelAll(frame);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            frame.cameToForeground = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // The last position is kept, and the next mouse event that OnMouse accepts makes the
            // mouse present again.
            mouseKnown_ = false;
            break;
        default:
            break;
    }
}

}  // namespace zd
