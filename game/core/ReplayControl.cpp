/*
 * Paces a running replay and keeps its bar up to date. On each frame update() compares the scene's
 * replay state with what is shown, switches the bar and resets the pacing when that changes, then
 * refreshes the captions and counts down to the next action. The buttons mostly just change the
 * pause flag, speed and wait that update() reads on a later frame; stepping and leaving call the
 * play scene directly.
 */
#include "game/core/ReplayControl.h"

#include "engine/scene/Engine.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayScene.h"
#include "game/localisation/ResourceManager.h"

namespace Zarnel {

void ReplayControl::update() {
    PlayScene* ps = PlayScene::instance;
    const bool on = ps && ps->replaying();
    if (on != shown_) {
        shown_ = on;
        if (bar) bar->setActive(on);
        if (undoButton) undoButton->setActive(!on);
        for (engine::GameObject* o : alsoHidden) o->setActive(!on);
        paused_ = false;
        speed_ = 1;
        wait_ = pauseBetween;
    }
    if (!on) return;
    ps->replaySpeed = static_cast<float>(speed_);
    refresh();
    // The wait does not run down while an action is still moving, so the pause is counted from the
    // moment the board is at rest.
    if (paused_ || ps->replayBusy() || ps->replayNext() >= ps->replayLength()) return;
    wait_ -= engine::Engine::current().clock().deltaTime;
    if (wait_ > 0) return;
    // A refused action ends the playback there; the board shows how far it got.
    if (!ps->replayStep()) paused_ = true;
    // At the default 0.6 seconds, speed 2 waits 0.3 and speed 4 waits 0.15. A change of speed
    // leaves a wait already running as it is.
    wait_ = pauseBetween / static_cast<float>(speed_);
}

void ReplayControl::refresh() {
    const PlayScene* ps = PlayScene::instance;
    if (!ps) return;
    const bool done = ps->replayNext() >= ps->replayLength() && !ps->replayBusy();
    auto set = [](engine::Text* t, const std::string& value) {
        if (t && t->text() != value) t->setText(value);
    };
    set(txtProgress,
        done ? ResourceManager::getText("Replay_Done")
             : ResourceManager::getTextWithPara("Replay_Progress", std::to_string(ps->replayNext()),
                                                std::to_string(ps->replayLength())));
    set(txtPause, ResourceManager::getText(paused_ ? "Replay_Play" : "Replay_Pause"));
    // Appended, not "x" + to_string: GCC 12 warns wrongly about the inlined insert (-Wrestrict).
    std::string speed = "x";
    speed += std::to_string(speed_);
    set(txtSpeed, speed);
}

void ReplayControl::OnClick_Pause() {
    SoundManager::Play_btn_click();
    paused_ = !paused_;
    // With no wait left, playback resumes on the first update that finds the scene idle.
    wait_ = 0;
}

void ReplayControl::OnClick_Step() {
    SoundManager::Play_btn_click();
    // Pausing first keeps update() from adding an action of its own after this one.
    paused_ = true;
    PlayScene* ps = PlayScene::instance;
    if (ps && !ps->replayBusy()) ps->replayStep();
}

void ReplayControl::OnClick_Faster() {
    SoundManager::Play_btn_click();
    speed_ = speed_ >= 4 ? 1 : speed_ * 2;
}

void ReplayControl::OnClick_Exit() {
    SoundManager::Play_btn_click();
    if (PlayScene* ps = PlayScene::instance) ps->stopReplay();
}

}  // namespace Zarnel
