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
    size_t n = tweens_.size();
    auto it = tweens_.begin();
    for (size_t k = 0; k < n && it != tweens_.end(); ++k, ++it) {
        Tween& t = *it;
        if (t.cancelled) continue;
        if (t.ownerRaw && !t.owner) {
            t.cancelled = true;
            continue;
        }
        double dt = t.opt.ignoreTimeScale ? unscaledDt : scaledDt;
        if (t.elapsed < 0) {
            t.elapsed = 0;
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
        if (last && t.onEnd) t.onEnd();
    }
    tweens_.remove_if([](const Tween& t) { return t.cancelled; });
}

}  // namespace engine
