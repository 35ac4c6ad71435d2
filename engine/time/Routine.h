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
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

using RoutineId = uint64_t;

enum class WaitKind { None, Seconds, RealSeconds, EndOfFrame, NextFrame };

// Shared by a root routine and every nested one it awaits.
struct RoutineState {
    WaitKind wait = WaitKind::None;
    double until = 0;    // for Seconds / RealSeconds
    uint64_t frame = 0;  // frame counter when the wait began (NextFrame, EndOfFrame)
    std::coroutine_handle<> innermost;
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        RoutineState* root = nullptr;
        std::coroutine_handle<> continuation;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto& p = h.promise();
                if (p.continuation) {
                    p.root->innermost = p.continuation;
                    return p.continuation;
                }
                p.root->done = true;
                return std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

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
    std::coroutine_handle<> await_suspend(Handle parent) noexcept {
        auto& child = handle_.promise();
        child.root = parent.promise().root;
        child.continuation = parent;
        child.root->innermost = handle_;
        return handle_;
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
