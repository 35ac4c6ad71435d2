/*
 * Flips the stored battery choice on a click and applies it as a target frame rate, a tween
 * direction and a notice. Both start and storedFrameRate read the same key with the same default
 * of 0, so they agree on the state.
 */
#include "game/shell/UI_BtnBattery.h"

#include "engine/scene/Engine.h"
#include "game/shell/ButtonClickSound.h"
#include "game/shell/ShellText.h"
#include "game/shell/ShowNotice.h"

namespace Zarnel {

namespace {
constexpr int kSavingRate = 30;
constexpr int kNormalRate = 60;
}  // namespace

int UI_BtnBattery::storedFrameRate() {
    return engine::prefs().getInt(KEY_BATTERY_SAVE, 0) == 1 ? kSavingRate : kNormalRate;
}

void UI_BtnBattery::start() {
    isBatterySave = engine::prefs().getInt(KEY_BATTERY_SAVE, 0) == 1;
    Refresh(false);
}

void UI_BtnBattery::OnClick() {
    isBatterySave = !isBatterySave;
    engine::prefs().setInt(KEY_BATTERY_SAVE, isBatterySave ? 1 : 0);
    playButtonClick();
    Refresh(true);
}

void UI_BtnBattery::Refresh(bool isCallNotify) {
    if (twColor && img) {
        // Both ends of the tween take the picture's present alpha, so playing it leaves the
        // transparency alone. This has to happen before either play call below.
        twColor->from.a = img->color.a;
        twColor->to.a = img->color.a;
    }
    const char* id = nullptr;
    if (isBatterySave) {
        engine::gameTime().targetFrameRate = kSavingRate;
        if (twColor) twColor->playForward();
        id = "Battery_saver_on";
    } else {
        if (twColor) twColor->playReverse();
        engine::gameTime().targetFrameRate = kNormalRate;
        id = "Battery_saver_off";
    }
    if (isCallNotify) showNotice(shellText(id), false);
}

}  // namespace Zarnel
