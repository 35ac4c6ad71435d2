#pragma once
// Tween components: each moves one property of its own object between `from`
// and `to` over `duration` seconds after `delay`. playForward runs the factor
// towards 1, playReverse towards 0, both from where it is now; when the end
// is reached the component switches itself off and calls its finished
// callbacks (in the order added). A tween that is enabled plays, so scenes
// add them switched off and play them when needed.
// Lifetime: owned by the object like any component; nothing outlives it.
#include <functional>
#include <vector>

#include "engine/gfx/Color.h"
#include "engine/scene/Component.h"
#include "engine/tween/ValueTween.h"
#include "engine/util/Math.h"

namespace engine {

class Tweener : public Component {
public:
    float duration = 1;
    float delay = 0;
    bool ignoreTimeScale = false;
    Ease ease = Ease::Linear;
    enum class Style { Once, Loop, PingPong } style = Style::Once;

    float factor() const { return factor_; }
    int direction() const { return direction_; }
    // Back to the start of the current direction, with the start value applied; the delay applies
    // again.
    void resetToBeginning();
    void playForward() { play(true); }
    void playReverse() { play(false); }
    void play(bool forward);
    // Applies the value at a factor without playing.
    void sample(float factor);

    void addOnFinished(std::function<void()> fn) { onFinished_.push_back(std::move(fn)); }
    void clearOnFinished() { onFinished_.clear(); }

    void update() override;

protected:
    virtual void apply(float t) = 0;

private:
    float factor_ = 0;
    int direction_ = 1;
    bool started_ = false;
    double startAt_ = 0;
    std::vector<std::function<void()>> onFinished_;
};

// Alpha of a CanvasGroup on the object (added when the object has children or
// no graphic), else of its graphic's colour.
class TweenAlpha : public Tweener {
public:
    const char* typeName() const override { return "TweenAlpha"; }
    float from = 1, to = 1;
    float value() const;

protected:
    void apply(float t) override;
};

class TweenPosition : public Tweener {  // anchored position
public:
    const char* typeName() const override { return "TweenPosition"; }
    Vec2 from, to;

protected:
    void apply(float t) override;
};

class TweenScale : public Tweener {
public:
    const char* typeName() const override { return "TweenScale"; }
    Vec2 from{1, 1}, to{1, 1};

protected:
    void apply(float t) override;
};

class TweenRotation : public Tweener {  // degrees, counter-clockwise
public:
    const char* typeName() const override { return "TweenRotation"; }
    float from = 0, to = 0;

protected:
    void apply(float t) override;
};

class TweenColor : public Tweener {  // colour of the object's graphic
public:
    const char* typeName() const override { return "TweenColor"; }
    Color from = Color::white(), to = Color::white();

protected:
    void apply(float t) override;
};

}  // namespace engine
