#pragma once
// Where the scene's canvas sits on the output. The canvas has a fixed width in
// canvas units and a height that follows the output's aspect ratio, kept
// between the configured limits: a wider output gets bars left and right, a
// taller one bars above and below. Canvas y grows upwards; screen y downwards.
#include "engine/gfx/Renderer.h"
#include "engine/util/Math.h"

namespace engine {

// The shape the app asks for. The defaults constrain nothing: every aspect
// ratio fills the output.
struct CanvasConfig {
    float width = 1000.0f;  // canvas units across
    float minAspect = 0;    // width / height; 0: no lower limit
    float maxAspect = 0;    // width / height; 0: no upper limit
};

class Canvas {
public:
    explicit Canvas(CanvasConfig config = {});

    // Fits the canvas to an output of w × h pixels; sizes that are not positive are ignored.
    // Returns whether the size was taken.
    bool setScreenSize(int w, int h);
    // Keeps the canvas at its current aspect from now on: later sizes letterbox
    // it instead of reshaping it.
    void lockAspect();
    // While the aspect is locked: whether the output's shape has left it (by more than a
    // rounding's worth), so that the canvas is letterboxed for a shape it was not laid out for.
    bool shapeChanged() const;
    // Locks the aspect again, to the output's current shape (within the configured limits).
    void relockAspect();

    const CanvasConfig& config() const { return config_; }
    float width() const { return config_.width; }
    float height() const { return height_; }
    float scale() const { return scale_; }        // output pixels per canvas unit
    RectF viewport() const { return viewport_; }  // the canvas area in output pixels
    int screenWidth() const { return screenW_; }
    int screenHeight() const { return screenH_; }
    Vec2 screenToCanvas(Vec2 screen) const;
    Vec2 canvasToScreen(Vec2 canvas) const;

private:
    // The output's aspect kept between the configured limits.
    float fittedAspect() const;
    CanvasConfig config_;
    int screenW_ = 0, screenH_ = 0;
    float height_ = 0;
    float scale_ = 1;
    RectF viewport_;
    float lockedAspect_ = 0;
};

}  // namespace engine
