/*
 * Fits a fixed-width canvas to the output and converts points between the two. setScreenSize
 * derives viewport, scale and height together, so that the conversions agree; a locked aspect
 * replaces both configured limits until relockAspect fits the canvas again.
 */
#include "engine/scene/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

Canvas::Canvas(CanvasConfig config) : config_(config) {
    // Negated so that NaN takes the default width too; scale_ is divided by it.
    if (!(config_.width > 0)) config_.width = CanvasConfig{}.width;
    setScreenSize(1080, 1920);
}

bool Canvas::setScreenSize(int w, int h) {
    if (w <= 0 || h <= 0) return false;
    screenW_ = w;
    screenH_ = h;
    float aspect = float(w) / float(h);
    float maxAspect = lockedAspect_ > 0 ? lockedAspect_ : config_.maxAspect;
    float minAspect = lockedAspect_ > 0 ? lockedAspect_ : config_.minAspect;
    RectF vp{0, 0, float(w), float(h)};
    // With a maxAspect of 0.5, an output of 1200 x 2000 (0.6) gets a viewport 1000 wide at x =
    // 100.
    if (maxAspect > 0 && aspect > maxAspect) {
        vp.w = std::round(float(h) * maxAspect);
        vp.x = std::round((float(w) - vp.w) * 0.5f);
    } else if (minAspect > 0 && aspect < minAspect) {
        vp.h = std::round(float(w) / minAspect);
        vp.y = std::round((float(h) - vp.h) * 0.5f);
    }
    viewport_ = vp;
    scale_ = vp.w / config_.width;
    height_ = vp.h / scale_;
    return true;
}

void Canvas::lockAspect() {
    lockedAspect_ = viewport_.h > 0 ? viewport_.w / viewport_.h : 0;
}

float Canvas::fittedAspect() const {
    float aspect = screenH_ > 0 ? float(screenW_) / float(screenH_) : 0;
    if (config_.maxAspect > 0) aspect = std::min(aspect, config_.maxAspect);
    if (config_.minAspect > 0) aspect = std::max(aspect, config_.minAspect);
    return aspect;
}

bool Canvas::shapeChanged() const {
    // A pixel's rounding either way on a small output is well under 1 %.
    constexpr float kTolerance = 0.01f;
    if (!(lockedAspect_ > 0)) return false;
    return std::abs(fittedAspect() - lockedAspect_) > kTolerance * lockedAspect_;
}

void Canvas::relockAspect() {
    if (!(lockedAspect_ > 0)) return;
    // The lock goes first, or setScreenSize would fit the canvas to the old aspect instead of the
    // configured limits.
    lockedAspect_ = 0;
    setScreenSize(screenW_, screenH_);
    lockAspect();
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    return {(s.x - viewport_.x) / scale_, height_ - (s.y - viewport_.y) / scale_};
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    return {viewport_.x + c.x * scale_, viewport_.y + (height_ - c.y) * scale_};
}

}  // namespace engine
