#pragma once
// Per-frame routines written as C++ coroutines:
//   Routine Blink() { for (;;) { Show(); co_await WaitForSeconds{0.5f}; Hide(); co_await NextFrame{}; } }
// The scene resumes each routine once per frame (after Update) when what it waits for is due.
// Waits count game time, so a time scale of 0 holds them.
#include <coroutine>
#include <exception>
#include <utility>

namespace zd {

struct NextFrame {};
struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};

class Routine {
  public:
    struct promise_type {
        enum class Wait { None, Frame, GameTime, RealTime } wait = Wait::None;
        double until = 0;
        bool started = false;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        std::suspend_always await_transform(NextFrame) {
            wait = Wait::Frame;
            return {};
        }
        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
    };

    Routine() = default;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    bool done() const { return !handle_ || handle_.done(); }
    /// Resumes the routine if what it waits for is due at these clocks. Returns false once finished.
    bool Step(double gameTime, double realTime);

  private:
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace zd
