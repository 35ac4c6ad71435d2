#pragma once
// Value tweens: a number moved from one value to another over a duration with
// an easing, reported to a per-step callback once per frame. The last step
// passes exactly `to`, then the end callback runs.
// Timing: a tween's first step shows `from` in the frame it was added. A tween
// added from another's end callback starts where that one ended, not at the
// next frame: it takes the time the finished one ran past its end and is
// stepped in the same frame, so a chain of legs lasts exactly the sum of its
// durations.
// Lifetime: a tween belongs to its owner component and is dropped, without
// any callback, when the owner is destroyed or when cancelled. It advances
// with scaled time unless ignoreTimeScale.
#include <cstdint>
#include <functional>
#include <list>

#include "engine/scene/Ref.h"

namespace engine {

class Component;

enum class Ease { Linear, OutQuad, OutExpo };
float applyEase(Ease ease, float t);

using TweenId = uint64_t;

struct ValueTweenOptions {
    Ease ease = Ease::Linear;
    bool ignoreTimeScale = false;
    float delay = 0;
};

class ValueTweenRunner {
public:
    TweenId add(Component* owner, float from, float to, float seconds,
                std::function<void(float)> onStep, std::function<void()> onEnd,
                ValueTweenOptions options);
    void cancel(TweenId id);
    void cancelAll(const Component* owner);
    bool isTweening(const Component* owner) const;
    void update(double scaledDt, double unscaledDt);
    size_t count() const { return tweens_.size(); }

private:
    struct Tween {
        TweenId id;
        Ref<Component> owner;
        const Component* ownerRaw;
        float from, to, duration;
        double elapsed = -1;  // -1: not started (first step on the next update)
        std::function<void(float)> onStep;
        std::function<void()> onEnd;
        ValueTweenOptions opt;
        bool cancelled = false;
        bool freshInPass = false;  // added during the running pass: no time step yet
    };
    static constexpr size_t kMaxAddedPerPass = 10000;
    std::list<Tween> tweens_;
    TweenId next_ = 1;
    bool updating_ = false;
    double carry_ = 0;  // while an end callback runs: how far its tween ran past its end
};

// Shorthands on the current engine.
TweenId tweenValue(Component* owner, float from, float to, float seconds,
                   std::function<void(float)> onStep, std::function<void()> onEnd = {},
                   ValueTweenOptions options = {});
void cancelTween(TweenId id);
void cancelTweens(const Component* owner);

}  // namespace engine
