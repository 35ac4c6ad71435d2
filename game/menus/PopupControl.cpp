/*
 * Runs one reusable dialog for both questions and messages. Each Popup call first hides all three
 * buttons, shows the ones it needs, stores the callback, fills the labels and only then shows the
 * dialog. The button handlers all end in answer, which passes the result on and hides the dialog.
 * Labels, buttons and the fade may be absent; those steps are then skipped.
 */
#include "game/menus/PopupControl.h"

#include "engine/scene/GameObject.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"

namespace Zarnel {

namespace {

// Only the title and the button captions pass through here; an empty description stays empty.
std::string orDefault(const std::string& value, const char* id) {
    return value.empty() ? ResourceManager::getText(id) : value;
}

void setLabel(engine::Text* label, const std::string& value) {
    if (label) label->setText(value);
}

void showButton(engine::Button* button, bool shown) {
    if (button) button->gameObject().setActive(shown);
}

}  // namespace

void PopupControl::awake() {
    instance.set(*this);
    gameObject().setActive(false);
}

void PopupControl::onDestroy() {
    instance.clear(this);
}

void PopupControl::PopupYESNO(CallbackBooleanParam callback, const std::string& title,
                              const std::string& des, const std::string& yes,
                              const std::string& no) {
    Refresh();
    showButton(btnYes, true);
    showButton(btnNo, true);
    curCallback = std::move(callback);
    textWork(title, des, yes, no, "");
    showDialog();
}

void PopupControl::PopupOK(CallbackBooleanParam callback, const std::string& title,
                           const std::string& des, const std::string& ok) {
    Refresh();
    showButton(btnOK, true);
    curCallback = std::move(callback);
    textWork(title, des, "", "", ok);
    showDialog();
}

void PopupControl::onclick_Yes() {
    answer(true);
}
void PopupControl::onClick_No() {
    answer(false);
}
// OK reports false, the same as No, so a callback cannot tell the two apart by its argument.
void PopupControl::onClick_OK() {
    answer(false);
}

void PopupControl::hide() {
    gameObject().setActive(false);
}

bool PopupControl::isShown() const {
    return gameObject().activeInHierarchy();
}

bool PopupControl::isQuestion() const {
    // This reads the button's own flag, which hide() does not touch: after a question is hidden it
    // stays true until the next Refresh. Ask isShown() too when the dialog must be open.
    return btnYes && btnYes->gameObject().activeSelf();
}

void PopupControl::Refresh() {
    showButton(btnYes, false);
    showButton(btnNo, false);
    showButton(btnOK, false);
}

void PopupControl::textWork(const std::string& title, const std::string& des,
                            const std::string& yes, const std::string& no, const std::string& ok) {
    // All labels are set, even those of hidden buttons, so no caption is left over from an earlier
    // dialog.
    setLabel(txtTitle, orDefault(title, "Are_you_sure"));
    setLabel(txtDes, des);
    setLabel(txtYes, orDefault(yes, "Yes"));
    setLabel(txtNo, orDefault(no, "No"));
    setLabel(txtOK, orDefault(ok, "OK"));
}

void PopupControl::showDialog() {
    // The question is read out; its buttons follow in the page's tree.
    if (txtTitle) Speech::say(txtTitle->text());
    if (txtDes) Speech::say(txtDes->text());
    // Back to the start of the fade: forward, factor 0, not started, drawn at 0.
    if (twA) {
        twA->playForward();
        twA->resetToBeginning();
    }
    // Activating comes after the reset, so the dialog does not appear at the alpha of its last
    // showing.
    gameObject().setActive(true);
    if (twA) {
        twA->gameObject().setActive(true);
        twA->playForward();
    }
}

void PopupControl::answer(bool result) {
    // A copy: the callback may show another dialog, which replaces curCallback.
    CallbackBooleanParam callback = curCallback;
    // A null callback is allowed: showUnlockDialog passes one for a plain message.
    if (callback) callback(result);
    hide();
}

}  // namespace Zarnel
