/*
 * Holds the string of a one-line entry and pushes each change out to the shown text, the marks and
 * the platform. Edits end in refresh, which calls placeMarks, which calls tellPlatform, so the
 * three stay in step. Focus is recorded both here and in the event system, and gaining or ending
 * it updates both. A selection is the whole text or nothing, so one flag is enough.
 */
#include "engine/ui/InputField.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

namespace {

// The caret is shown for this long, then hidden as long, from the last typing or focus.
constexpr double kBlinkHalfPeriod = 0.53;

// placeMarks runs on each update, so the state is compared first and setActive is called just when
// it changes.
void show(RectTransform* r, bool on) {
    if (r && r->gameObject().activeSelf() != on) r->gameObject().setActive(on);
}

}  // namespace

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    // Continuation bytes have the form 10xxxxxx and are not counted: "é" is C3 A9, where C3 counts
    // and A9 does not, giving 1.
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

InputField* InputField::focused() {
    if (!Engine::exists()) return nullptr;
    // The focus may belong to another kind of keyboard handler; the cast then gives null.
    return dynamic_cast<InputField*>(Engine::current().eventSystem().focused());
}

// Unlike typing and Backspace, this does not call onValueChanged, and characterLimit is not
// applied.
void InputField::setText(const std::string& t) {
    text_ = t;
    allSelected_ = false;
    refresh();
}

void InputField::activateInputField() {
    if (!Engine::exists()) return;
    Engine& eng = Engine::current();
    // Read before focused_ is set, so that activating a field that already has the focus does not
    // select its text again.
    const bool gained = !focused_;
    // The field that had the focus ends its editing first.
    eng.eventSystem().setFocus(this);
    focused_ = true;
    // Must come after setFocus: a field losing the focus there switches text input off as it ends
    // its editing.
    eng.platform().setTextInput(true);
    told_ = false;
    if (gained && selectAllOnFocus) allSelected_ = !text_.empty();
    blinkFrom_ = eng.clock().unscaledTime;
    placeMarks();
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    // Cleared before the event system is told, so if clearFocus comes back through onFocusLost the
    // check above returns and onEndEdit is called once.
    focused_ = false;
    allSelected_ = false;
    placeMarks();
    if (Engine::exists()) {
        Engine::current().eventSystem().clearFocus(this);
        Engine::current().platform().setTextInput(false);
    }
    if (onEndEdit) onEndEdit(text_);
}

void InputField::selectAll() {
    allSelected_ = !text_.empty();
    placeMarks();
}

bool InputField::onKeyDown(const KeyDown& key) {
    if (key.name == "Backspace") {
        backspace();
        return true;
    }
    if (key.name == "Return" || key.name == "Keypad Enter") {
        if (onSubmit)
            onSubmit(text_);
        else
            deactivateInputField();
        return true;
    }
    if (key.name == "Escape" && onCancel) {
        onCancel();
        return true;
    }
    if (key.name == "A" && (key.mods & ModCtrl)) {
        selectAll();
        return true;
    }
    return false;
}

void InputField::typeText(const std::string& utf8) {
    // A platform's own entry holds what was typed: when the field keeps none of it, the entry
    // hears the unchanged text again.
    auto refused = [this] {
        // tellPlatform skips content equal to what it last sent; clearing the flag makes it send
        // again.
        told_ = false;
        tellPlatform();
    };
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r' && c != '\t') add += c;
    if (add.empty()) return refused();
    // Typing over a selection replaces it.
    if (allSelected_) text_.clear();
    // The count is taken after a selection is cleared, so a full field with all its text selected
    // still accepts typing. With a limit of 5 and "abcd" held, typing "éf" adds the two bytes of
    // "é" together and drops "f".
    if (characterLimit > 0) {
        // Append whole characters while the limit allows.
        size_t have = utf8Length(text_);
        size_t i = 0;
        std::string kept;
        while (i < add.size() && have < size_t(characterLimit)) {
            size_t j = i + 1;
            while (j < add.size() && (static_cast<unsigned char>(add[j]) & 0xC0) == 0x80) ++j;
            kept += add.substr(i, j - i);
            i = j;
            ++have;
        }
        add = kept;
    }
    if (add.empty()) return refused();
    text_ += add;
    allSelected_ = false;
    refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::backspace() {
    if (allSelected_) {
        text_.clear();
        allSelected_ = false;
        refresh();
        if (onValueChanged) onValueChanged(text_);
        return;
    }
    if (text_.empty()) return;
    // In "aé" (61 C3 A9) the index starts at 2, steps back over A9 to 1, and the erase removes
    // both bytes of the last character.
    size_t i = text_.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text_[i]) & 0xC0) == 0x80) --i;
    text_.erase(i);
    refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::refresh() {
    // What was typed is shown as typed: "<b>" is three characters, not a tag.
    if (textComponent) textComponent->richText = false;
    if (textComponent) textComponent->setText(text_);
    if (placeholder) placeholder->gameObject().setActive(text_.empty());
    // Restarting the blink keeps the caret visible right after an edit.
    if (Engine::exists()) blinkFrom_ = Engine::current().clock().unscaledTime;
    placeMarks();
}

void InputField::tellPlatform() {
    if (!focused_ || !Engine::exists()) return;
    if (told_ && toldText_ == text_ && toldSelected_ == allSelected_) return;
    told_ = true;
    toldText_ = text_;
    toldSelected_ = allSelected_;
    Engine::current().platform().setTextInputContent(text_, allSelected_);
}

void InputField::placeMarks() {
    // Comes before the early return, so the platform is told even when the field has neither mark.
    tellPlatform();
    if (!caret && !selection) return;
    const float width = textComponent && !text_.empty() ? textComponent->measuredWidth() : 0;
    bool blinkOn = true;
    if (Engine::exists()) {
        const double since = Engine::current().clock().unscaledTime - blinkFrom_;
        // A full blink takes 1.06 seconds: the caret shows 0.3 seconds after the last typing, is
        // hidden at 0.7, and shows again at 1.2, which is 0.14 into the next round.
        blinkOn = std::fmod(std::max(0.0, since), 2 * kBlinkHalfPeriod) < kBlinkHalfPeriod;
    }
    show(selection, focused_ && allSelected_);
    if (selection) selection->sizeDelta.x = width;
    show(caret, focused_ && !allSelected_ && blinkOn);
    if (caret) caret->anchoredPosition.x = width;
}

void InputField::update() {
    // Keep the shown text in step if scripts replaced the child text.
    if (textComponent) {
        textComponent->richText = false;
        if (textComponent->text() != text_) textComponent->setText(text_);
    }
    placeMarks();
}

void InputField::onPointerClick(const PointerEventData&) {
    if (focused_ && allSelected_) {
        allSelected_ = false;
        blinkFrom_ = Engine::current().clock().unscaledTime;
        placeMarks();
        return;
    }
    activateInputField();
}
void InputField::onDisable() {
    deactivateInputField();
}
void InputField::onDestroy() {
    deactivateInputField();
}

}  // namespace engine
