#pragma once
// Timed routines as C++20 coroutines. A function returning Routine may
// co_await:
//   waitForSeconds(s)      scaled game time
//   waitForRealSeconds(s)  unscaled real time
//   waitForEndOfFrame()    after this frame has been drawn
//   nextFrame()            the next frame's routine phase
//   another Routine        runs it to its end, then continues
// Ownership: Component::startRoutine hands the coroutine to the engine's
// scheduler, which resumes it once per frame when its wait is over and frees
// it when it ends or is stopped (owner deactivated or destroyed,
// stopRoutine, stopAllRoutines). A stopped routine is simply never resumed
// again; its locals are destroyed, nothing after its current wait runs.
// Handing over between a routine and the one it awaits goes through the
// scheduler: an awaiter names the coroutine to run next in the shared state
// and suspends, and the scheduler resumes that one in a loop. So nesting
// depth never grows the native stack and no tail calls are needed.
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/time/Coroutine.h"

namespace engine {

using RoutineId = uint64_t;

enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, NextFrame };

// Shared by a root routine and every nested one it awaits.
struct RoutineState {
    WaitKind wait = WaitKind::None;
    double until = 0;    // for Seconds / RealSeconds
    uint64_t frame = 0;  // frame counter when the wait began (NextFrame, EndOfFrame)
    coro::coroutine_handle<> innermost;
    coro::coroutine_handle<> resumeNext;  // set by an awaiter: run this one now
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* root = nullptr;
        coro::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.root->innermost = p.continuation;
                    p.root->resumeNext = p.continuation;
                    return;
                }
                p.root->done = true;
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { reset(); }

    bool valid() const { return bool(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine from another one runs it as part of the caller.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    void await_suspend(Handle parent) noexcept {
        auto& child = handle_.promise();
        child.root = parent.promise().root;
        child.continuation = parent;
        child.root->innermost = handle_;
        child.root->resumeNext = handle_;
    }
    void await_resume() noexcept {}

private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept;
    void await_resume() const noexcept {}
};

// Whether a wait that ends at `until` is over at `now` (both on the same
// clock). The margin takes up the rounding of frame times summed up, so a
// wait of exactly n frames ends on the n-th. A routine that follows a stretch
// of time frame by frame asks the same question as waitForSeconds does.
inline bool secondsReached(double now, double until) {
    return now + 1e-6 >= until;
}

inline WaitAwaiter waitForSeconds(double s) {
    return {WaitKind::Seconds, s};
}
inline WaitAwaiter waitForRealSeconds(double s) {
    return {WaitKind::RealSeconds, s};
}
inline WaitAwaiter waitForEndOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}
inline WaitAwaiter nextFrame() {
    return {WaitKind::NextFrame, 0};
}

}  // namespace engine
