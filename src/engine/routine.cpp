/*
 * Turns a co_await on a wait into a deadline on one of the engine's two clocks, and resumes a
 * suspended routine only once that deadline is reached.
 */
#include "engine/routine.h"

#include "engine/engine.h"

namespace zd {

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) {
    wait = Wait::GameTime;
    // At game time 10.0 a wait of 0.5 stores 10.5, and Step leaves the routine suspended until
    // gameTime reaches it.
    until = Engine::Get().time.time + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) {
    wait = Wait::RealTime;
    until = Engine::Get().time.unscaledTime + w.seconds;
    return {};
}

bool Routine::Step(double gameTime, double realTime) {
    if (done()) return false;
    promise_type& p = handle_.promise();
    switch (p.wait) {
        case promise_type::Wait::GameTime:
            if (gameTime < p.until) return true;
            break;
        case promise_type::Wait::RealTime:
            if (realTime < p.until) return true;
            break;
        default:
            break;
    }
    p.wait = promise_type::Wait::None;
    handle_.resume();
    return !handle_.done();
}

}  // namespace zd
