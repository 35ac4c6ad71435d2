#include "engine/tween/ValueTween.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"

namespace engine {

float applyEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::OutExpo:
            return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    }
    return t;
}

TweenId ValueTweenRunner::add(Component* owner, float from, float to, float seconds,
                              std::function<void(float)> onStep, std::function<void()> onEnd,
                              ValueTweenOptions options) {
    Tween t{next_++,           Ref<Component>(owner), owner,  from, to, std::max(0.0f, seconds), -1,
            std::move(onStep), std::move(onEnd),      options};
    if (updating_) {
        // Added during the pass: stepped in this same pass, from the moment the tween whose end
        // started it finished (zero when a step callback started it).
        t.elapsed = carry_;
        t.freshInPass = true;
    }
    tweens_.push_back(std::move(t));
    return tweens_.back().id;
}

void ValueTweenRunner::cancel(TweenId id) {
    for (auto& t : tweens_)
        if (t.id == id) t.cancelled = true;
}

void ValueTweenRunner::cancelAll(const Component* owner) {
    for (auto& t : tweens_)
        if (t.ownerRaw == owner) t.cancelled = true;
}

bool ValueTweenRunner::isTweening(const Component* owner) const {
    for (auto& t : tweens_)
        if (!t.cancelled && t.ownerRaw == owner) return true;
    return false;
}

void ValueTweenRunner::update(double scaledDt, double unscaledDt) {
    // Tweens added by a callback are appended and visited later in this same pass; the cap keeps
    // an endless chain of empty tweens from holding the frame (the rest go on next frame).
    const size_t cap = tweens_.size() + kMaxAddedPerPass;
    size_t visited = 0;
    updating_ = true;
    for (auto it = tweens_.begin(); it != tweens_.end() && visited < cap; ++it, ++visited) {
        Tween& t = *it;
        if (t.cancelled) continue;
        if (t.ownerRaw && !t.owner) {
            t.cancelled = true;
            continue;
        }
        double dt = t.opt.ignoreTimeScale ? unscaledDt : scaledDt;
        if (t.elapsed < 0) {
            // Added before this pass: its first step shows the start value.
            t.elapsed = 0;
            dt = 0;
        } else if (t.freshInPass) {
            t.freshInPass = false;
            dt = 0;
        }
        t.elapsed += dt;
        double active = t.elapsed - t.opt.delay;
        if (active < 0) continue;
        bool last = active >= t.duration;
        float v =
            last ? t.to
                 : t.from + (t.to - t.from) * applyEase(t.opt.ease, float(active / t.duration));
        if (last) t.cancelled = true;
        if (t.onStep) t.onStep(v);
        if (last && t.onEnd) {
            carry_ = active - t.duration;
            t.onEnd();
            carry_ = 0;
        }
    }
    updating_ = false;
    // Tweens added past the cap keep their time; their first step comes next frame.
    for (auto& t : tweens_) t.freshInPass = false;
    tweens_.remove_if([](const Tween& t) { return t.cancelled; });
}

}  // namespace engine
