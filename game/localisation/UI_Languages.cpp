/*
 * Shows the picker when no language is stored, and otherwise passes the stored one to Languages,
 * whose subscribers then run. A choice is stored before it is applied. Hiding takes two steps: the
 * tween plays in reverse, and a delayed Disable switches the panel off after the tween's duration.
 */
#include "game/localisation/UI_Languages.h"

#include "engine/scene/Engine.h"
#include "game/localisation/Languages.h"

namespace Zarnel {

UI_Languages::UI_Languages() {
    registerInvoke("Disable", [this] { Disable(); });
}

void UI_Languages::start() {
    std::string lang = engine::prefs().getString(KEY_LANG, "");
    if (lang.empty())
        Show();
    else
        Languages::setLang(lang);
}

void UI_Languages::Show() {
    canClose_ = false;
    if (btnClose) btnClose->setActive(false);
    if (!twa) return;
    twa->playForward();
    twa->resetToBeginning();
    twa->gameObject().setActive(true);
    twa->playForward();
}

void UI_Languages::ShowToChange() {
    // A Disable still pending from an earlier Hide would switch off the panel being reopened.
    cancelInvoke("Disable");
    Show();
    // Must follow Show, which clears the flag and hides the close control.
    canClose_ = true;
    if (btnClose) btnClose->setActive(true);
}

void UI_Languages::OnClick_close() {
    if (!canClose_ || !isShown()) return;
    Hide();
}

void UI_Languages::OnClick(const std::string& lang) {
    auto& prefs = engine::prefs();
    prefs.setString(KEY_LANG, lang);
    prefs.flush();
    Languages::setLang(lang);
    Hide();
}

void UI_Languages::Hide() {
    // Makes a further close click during the fade do nothing, while isShown is still true.
    canClose_ = false;
    if (!twa) return;
    twa->playReverse();
    invoke("Disable", twa->duration);
}

void UI_Languages::Disable() {
    if (twa) twa->gameObject().setActive(false);
}

bool UI_Languages::isShown() const {
    return twa && twa->gameObject().activeInHierarchy();
}

}  // namespace Zarnel
