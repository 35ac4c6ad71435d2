/*
 * Counts frames in lateUpdate, and once a second writes the count to the text and restarts from
 * zero. Visibility is separate: it follows the static flag, which the key listener flips.
 */
#include "game/shell/HUDFPS.h"

#include <string>

#include "engine/scene/Engine.h"
#include "game/shell/UI_BtnBattery.h"

namespace Zarnel {

HUDFPS::HUDFPS() {
    registerInvoke("updateText", [this] { updateText(); });
}

void HUDFPS::awake() {
    auto& clock = engine::gameTime();
    clock.vSyncCount = 0;
    clock.targetFrameRate = UI_BtnBattery::storedFrameRate();
    keyListener_ = engine::Engine::current().addKeyListener([this](const engine::KeyDown& key) {
        if (key.name != "F3") return;
        showReadout = !showReadout;
        showOrHide();
    });
    showOrHide();
}

void HUDFPS::start() {
    invokeRepeating("updateText", 0, 1);
}

void HUDFPS::lateUpdate() {
    ++frames;
    // The flag is public and static, so it can change without a call to this object; checking each
    // frame picks that up.
    showOrHide();
}

void HUDFPS::onDestroy() {
    // The listener captures this, so it must go before the object does; 0 means none is held.
    if (keyListener_) engine::Engine::current().removeKeyListener(keyListener_);
    keyListener_ = 0;
}

void HUDFPS::updateText() {
    if (guiTxt) guiTxt->setText(std::to_string(frames) + " FPS");
    frames = 0;
}

void HUDFPS::showOrHide() {
    if (guiTxt && guiTxt->enabled() != showReadout) guiTxt->setEnabled(showReadout);
}

}  // namespace Zarnel
