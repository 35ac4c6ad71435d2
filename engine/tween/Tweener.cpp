/*
 * Advances a factor between 0 and 1 each frame and passes its eased value to the subclass's apply,
 * which writes the property. play sets the direction and enables the component; update moves the
 * factor and, at the end of a Once tween, disables it and runs the callbacks.
 */
#include "engine/tween/Tweener.h"

#include "engine/scene/Engine.h"
#include "engine/ui/Graphic.h"

namespace engine {

// Clearing started_ makes the next update measure the delay afresh. This does not enable the
// tween.
void Tweener::resetToBeginning() {
    started_ = false;
    factor_ = direction_ < 0 ? 1.f : 0.f;
    sample(factor_);
}

void Tweener::play(bool forward) {
    direction_ = forward ? 1 : -1;
    setEnabled(true);
}

void Tweener::sample(float f) {
    apply(applyEase(ease, clamp01(f)));
}

void Tweener::update() {
    const Clock& c = Engine::current().clock();
    double now = ignoreTimeScale ? c.unscaledTime : c.time;
    double dt = ignoreTimeScale ? c.unscaledDeltaTime : c.deltaTime;
    if (!started_) {
        started_ = true;
        startAt_ = now + delay;
        // The first update takes no time step, so with a positive duration and no delay it shows
        // the current factor.
        dt = 0;
    }
    if (now < startAt_) return;
    Engine::current().noteMotion();
    float step = duration > 0 ? float(dt) / duration : 1.f;
    factor_ += step * float(direction_);
    bool finished = false;
    if (style == Style::Loop) {
        // Wraps while keeping the overshoot: 1.25 becomes 0.25, and -0.25 becomes 0.75.
        if (factor_ > 1) factor_ -= float(int(factor_));
        if (factor_ < 0) factor_ += 1 + float(int(-factor_));
    } else if (style == Style::PingPong) {
        // Reflects the overshoot, so 1.2 becomes 0.8 and runs backwards.
        if (factor_ > 1) {
            factor_ = 2 - factor_;
            direction_ = -1;
        } else if (factor_ < 0) {
            factor_ = -factor_;
            direction_ = 1;
        }
    } else if ((direction_ > 0 && factor_ >= 1) || (direction_ < 0 && factor_ <= 0)) {
        factor_ = direction_ > 0 ? 1.f : 0.f;
        finished = true;
    }
    sample(factor_);
    if (finished) {
        // Switch off before the callbacks, so that one of them can call play and stay enabled.
        // They run from a copy because they may change the list.
        setEnabled(false);
        started_ = false;
        auto fns = onFinished_;
        for (auto& fn : fns) fn();
    }
}

// Null means a childless object with a graphic, whose own colour then takes the alpha.
static CanvasGroup* groupFor(GameObject& o) {
    if (auto* g = o.getComponent<CanvasGroup>()) return g;
    if (o.children().empty() && o.getComponent<Graphic>()) return nullptr;
    return &o.addComponent<CanvasGroup>();
}

// Reads in the same order as apply writes, but never adds a group.
float TweenAlpha::value() const {
    if (auto* g = gameObject().getComponent<CanvasGroup>()) return g->alpha;
    if (auto* gr = gameObject().getComponent<Graphic>()) return gr->color.a;
    return 1;
}

void TweenAlpha::apply(float t) {
    float a = lerp(from, to, t);
    if (CanvasGroup* g = groupFor(gameObject()))
        g->alpha = a;
    else if (auto* gr = gameObject().getComponent<Graphic>())
        gr->color.a = a;
}

void TweenPosition::apply(float t) {
    transform().anchoredPosition = lerp(from, to, t);
}
void TweenScale::apply(float t) {
    transform().localScale = lerp(from, to, t);
}
void TweenRotation::apply(float t) {
    transform().localRotation = lerp(from, to, t);
}
void TweenColor::apply(float t) {
    if (auto* gr = gameObject().getComponent<Graphic>()) gr->color = engine::lerp(from, to, t);
}

}  // namespace engine
