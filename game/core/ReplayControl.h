#pragma once
// The replay viewer: the bar under the board while a replay runs, with its
// progress and the pause, step, faster and leave buttons, and the pacing of
// the replay. Each action starts once the previous one has come to rest and a
// short pause has passed (shorter when faster); travels run at the game's
// travel speed divided by the viewer's speed. The undo button is hidden
// meanwhile. It lives on the play scene's controller object.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class ReplayControl : public engine::Component {
public:
    const char* typeName() const override { return "ReplayControl"; }

    static inline InstanceSlot<ReplayControl> instance;

    // Seconds between two actions at speed 1.
    float pauseBetween = 0.6f;

    // Scene references.
    engine::GameObject* bar = nullptr;
    engine::GameObject* undoButton = nullptr;
    // Hidden with undo while the bar shows (beside the board the bar takes their row too).
    std::vector<engine::GameObject*> alsoHidden;
    engine::Text* txtProgress = nullptr;
    engine::Text* txtPause = nullptr;  // the pause button's caption: pause or play
    engine::Text* txtSpeed = nullptr;  // "x1", "x2", "x4"

    bool paused() const { return paused_; }
    void setPaused(bool value) { paused_ = value; }
    int speed() const { return speed_; }

    void OnClick_Pause();
    // The next action at once (it pauses first).
    void OnClick_Step();
    // x1, x2, x4, then x1 again.
    void OnClick_Faster();
    void OnClick_Exit();

    void awake() override { instance.set(*this); }
    void onDestroy() override { instance.clear(this); }
    void update() override;

private:
    void refresh();

    bool shown_ = false;
    bool paused_ = false;
    int speed_ = 1;
    float wait_ = 0;
};

}  // namespace Zarnel
