#pragma once
// Runs the timed routines and the delayed calls of all components. Owned by
// the Engine; components reach it through their own helpers.
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/Clock.h"
#include "engine/time/Routine.h"

namespace engine {

class Component;

class Scheduler {
public:
    explicit Scheduler(Clock& clock) : clock_(clock) {}
    ~Scheduler();

    RoutineId start(Component* owner, Routine routine);
    void stop(RoutineId id);
    void stopAll(Component* owner);
    size_t routineCount() const;

    // Resumes routines whose waits are over. endOfFrame selects the end-of-frame waiters.
    // Returns how many it resumed.
    size_t resumeRoutines(bool endOfFrame);
    // Seconds until the earliest timed wait or delayed call is due: 0 when a routine waits
    // for the next frame, infinity when nothing waits (real-time waits in real seconds).
    double secondsToNextDue() const;

    void invoke(Component* owner, const std::string& name, std::function<void()> fn, double delay,
                double repeat);
    void cancelInvoke(Component* owner, const std::string& name);  // empty name: all of owner's
    bool isInvoking(const Component* owner, const std::string& name) const;
    // Runs the delayed calls that are due; returns how many ran.
    size_t runInvokes();

    // Everything the component owned goes: its routines and its delayed calls.
    void forget(Component* owner);

    const Clock& clock() const { return clock_; }

private:
    struct Entry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        RoutineState state;
        bool running = false;
        bool cancelled = false;
    };
    struct Invoke {
        Component* owner;
        std::string name;
        std::function<void()> fn;
        double due;
        double repeat;  // < 0: once
        bool cancelled = false;
    };
    bool ready(const Entry& e, bool endOfFrame) const;
    void resume(Entry& e);
    void sweep();

    Clock& clock_;
    std::list<std::unique_ptr<Entry>> routines_;
    std::list<Invoke> invokes_;
    RoutineId nextId_ = 1;
    int depth_ = 0;
};

}  // namespace engine
