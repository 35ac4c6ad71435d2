/*
 * Keeps suspended coroutines and delayed calls, and runs those whose time has come. A routine runs
 * inside start up to its first wait; the awaiter writes that wait into the root's RoutineState,
 * and resume turns it into a deadline. Later passes select entries with ready, resume them and let
 * sweep free the finished and cancelled ones. Cancelling first marks an entry, because the caller
 * may itself be running inside a routine or a delayed call.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/scene/Component.h"

namespace engine {

// The wait goes into the root's state even when a nested routine suspends, so each entry has a
// single wait to check, and innermost tells resume where to continue.
void WaitAwaiter::await_suspend(Routine::Handle h) noexcept {
    RoutineState* root = h.promise().root;
    root->innermost = h;
    root->wait = kind;
    // Relative for now; the scheduler adds the clock reading when the routine parks.
    root->until = seconds;
}

Scheduler::~Scheduler() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

// Returns 0 for an invalid routine; real ids count up from 1. The routine may already have ended
// when its id is returned.
RoutineId Scheduler::start(Component* owner, Routine routine) {
    if (!routine.valid()) return 0;
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = owner;
    e->handle = routine.release();
    // The promise keeps a pointer into the entry. The entry is on the heap, so this address holds
    // when its unique_ptr moves into the list.
    e->handle.promise().root = &e->state;
    e->state.innermost = e->handle;
    Entry& ref = *e;
    routines_.push_back(std::move(e));
    // Read the id before resuming: if the routine ends at once, sweep frees the entry and ref
    // dangles.
    RoutineId id = ref.id;
    resume(ref);
    sweep();
    return id;
}

void Scheduler::resume(Entry& e) {
    if (e.cancelled || e.state.done) return;
    e.running = true;
    // Counts resumes on the call stack. A routine may start or stop others, and sweep must not
    // free entries while one of them is still executing.
    ++depth_;
    // If the routine runs to its end, the wait stays None, which ready never selects.
    e.state.wait = WaitKind::None;
    // Each hand-over between nested routines names the next one to run.
    e.state.resumeNext = e.state.innermost;
    while (coro::coroutine_handle<> next = std::exchange(e.state.resumeNext, {})) next.resume();
    --depth_;
    e.running = false;
    // Record when the new wait began, in the clock it is measured by.
    switch (e.state.wait) {
        case WaitKind::Seconds:
            // The awaiter left a relative time: a wait of 2 seconds begun at time 10 becomes 12.
            e.state.until += clock_.time;
            break;
        case WaitKind::RealSeconds:
            e.state.until += clock_.realtimeSinceStartup;
            break;
        default:
            break;
    }
    // Timed and next-frame waits need a later frame than this one, so even a wait of 0 seconds
    // does not resume twice in the same frame.
    e.state.frame = clock_.frameCount;
}

bool Scheduler::ready(const Entry& e, bool endOfFrame) const {
    if (e.cancelled || e.state.done || e.running) return false;
    switch (e.state.wait) {
        case WaitKind::EndOfFrame:
            return endOfFrame;
        case WaitKind::NextFrame:
            return !endOfFrame && clock_.frameCount > e.state.frame;
        case WaitKind::Seconds:
            return !endOfFrame && clock_.frameCount > e.state.frame &&
                   secondsReached(clock_.time, e.state.until);
        case WaitKind::RealSeconds:
            return !endOfFrame && clock_.frameCount > e.state.frame &&
                   secondsReached(clock_.realtimeSinceStartup, e.state.until);
        case WaitKind::None:
            return false;
    }
    return false;
}

size_t Scheduler::resumeRoutines(bool endOfFrame) {
    // Routines started during this pass wait for the next one: take the current set.
    std::vector<Entry*> due;
    for (auto& e : routines_)
        if (ready(*e, endOfFrame)) due.push_back(e.get());
    // The raw pointers stay valid through the loop because sweep does nothing while a routine
    // runs. One that an earlier routine cancelled is skipped by resume.
    for (Entry* e : due) resume(*e);
    sweep();
    return due.size();
}

// Takes the minimum over both lists. At time 10, a routine due at 12 and a call due at 10.5 give
// 0.5; anything overdue would be negative and becomes 0.
double Scheduler::secondsToNextDue() const {
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& e : routines_) {
        if (e->cancelled || e->state.done) continue;
        switch (e->state.wait) {
            case WaitKind::EndOfFrame:
            case WaitKind::NextFrame:
                return 0;
            case WaitKind::Seconds:
                soonest = std::min(soonest, e->state.until - clock_.time);
                break;
            case WaitKind::RealSeconds:
                soonest = std::min(soonest, e->state.until - clock_.realtimeSinceStartup);
                break;
            case WaitKind::None:
                break;
        }
    }
    for (const Invoke& i : invokes_)
        if (!i.cancelled) soonest = std::min(soonest, i.due - clock_.time);
    return std::max(0.0, soonest);
}

// Called after each change but acts only when no routine is on the stack; the outermost start or
// resumeRoutines then cleans up for the nested calls.
void Scheduler::sweep() {
    if (depth_ > 0) return;
    for (auto it = routines_.begin(); it != routines_.end();) {
        Entry& e = **it;
        if ((e.cancelled || e.state.done) && !e.running) {
            if (e.handle) e.handle.destroy();
            it = routines_.erase(it);
        } else {
            ++it;
        }
    }
}

// A routine that stops itself runs on to its next suspension and is freed afterwards. An unknown
// id changes nothing.
void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) e->cancelled = true;
    sweep();
}

void Scheduler::stopAll(Component* owner) {
    for (auto& e : routines_)
        if (e->owner == owner) e->cancelled = true;
    sweep();
}

size_t Scheduler::routineCount() const {
    size_t n = 0;
    for (auto& e : routines_)
        if (!e->cancelled && !e->state.done) ++n;
    return n;
}

void Scheduler::invoke(Component* owner, const std::string& name, std::function<void()> fn,
                       double delay, double repeat) {
    invokes_.push_back({owner, name, std::move(fn), clock_.time + delay, repeat});
}

// Only marks the calls, since runInvokes may be walking the list; it removes them at the end of
// its pass.
void Scheduler::cancelInvoke(Component* owner, const std::string& name) {
    for (auto& i : invokes_)
        if (i.owner == owner && (name.empty() || i.name == name)) i.cancelled = true;
}

bool Scheduler::isInvoking(const Component* owner, const std::string& name) const {
    for (auto& i : invokes_)
        if (!i.cancelled && i.owner == owner && (name.empty() || i.name == name)) return true;
    return false;
}

size_t Scheduler::runInvokes() {
    // Calls added while running wait for the next frame.
    size_t n = invokes_.size(), ran = 0;
    // A std::list keeps iterators and references valid while callbacks append to it.
    auto it = invokes_.begin();
    for (size_t k = 0; k < n && it != invokes_.end(); ++k) {
        Invoke& i = *it;
        // The small tolerance lets a call run now when rounding in the summed frame times leaves
        // the clock just short of its due time.
        if (!i.cancelled && clock_.time + 1e-6 >= i.due) {
            auto fn = i.fn;  // the call may cancel or add invokes
            // Reschedule or retire before calling, so that a cancel from inside the callback
            // sticks and isInvoking is already false for a one-time call.
            if (i.repeat >= 0) {
                i.due += i.repeat > 0 ? i.repeat : clock_.deltaTime;
                // Stepping from the old due time keeps the rhythm: due 1.0, repeat 0.5, time 1.2
                // gives 1.5. After a long frame, at time 2.7, 1.5 is already past, so the next is
                // 3.2 and missed calls are not made up.
                if (i.due <= clock_.time) i.due = clock_.time + (i.repeat > 0 ? i.repeat : 0);
            } else {
                i.cancelled = true;
            }
            fn();
            ++ran;
        }
        ++it;
    }
    invokes_.remove_if([](const Invoke& i) { return i.cancelled; });
    return ran;
}

void Scheduler::forget(Component* owner) {
    stopAll(owner);
    cancelInvoke(owner, "");
}

}  // namespace engine
