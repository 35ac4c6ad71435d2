#pragma once
// A frames-per-second readout: counts the frames and shows how many ran in
// the last second. It is hidden unless showReadout is set (the app sets it
// for --fps; F3 switches it at any time); it counts either way.
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace Zarnel {

class HUDFPS : public engine::Component {
public:
    const char* typeName() const override { return "HUDFPS"; }

    static inline bool showReadout = false;

    engine::Text* guiTxt = nullptr;
    int frames = 0;

    HUDFPS();
    // Switches vertical sync off, asks for 60 frames per second (30 while the battery saver is
    // stored as on) and listens for F3.
    void awake() override;
    // Starts "updateText" at once, then every second.
    void start() override;
    // Counts late in the frame, after the delayed calls, so the first readout shows "0 FPS".
    void lateUpdate() override;
    void onDestroy() override;
    void updateText();

private:
    void showOrHide();
    int keyListener_ = 0;
};

}  // namespace Zarnel
