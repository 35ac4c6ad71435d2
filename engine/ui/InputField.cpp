#include "engine/ui/InputField.h"

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"

namespace engine {

size_t utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

InputField* InputField::focused() {
    if (!Engine::exists()) return nullptr;
    return dynamic_cast<InputField*>(Engine::current().eventSystem().focused());
}

void InputField::setText(const std::string& t) {
    text_ = t;
    refresh();
}

void InputField::activateInputField() {
    if (!Engine::exists()) return;
    Engine& eng = Engine::current();
    // The field that had the focus ends its editing first.
    eng.eventSystem().setFocus(this);
    focused_ = true;
    eng.platform().setTextInput(true);
}

void InputField::deactivateInputField() {
    if (!focused_) return;
    focused_ = false;
    if (Engine::exists()) {
        Engine::current().eventSystem().clearFocus(this);
        Engine::current().platform().setTextInput(false);
    }
    if (onEndEdit) onEndEdit(text_);
}

bool InputField::onKeyDown(const KeyDown& key) {
    if (key.name == "Backspace") {
        backspace();
        return true;
    }
    if (key.name == "Return" || key.name == "Keypad Enter") {
        deactivateInputField();
        return true;
    }
    return false;
}

void InputField::typeText(const std::string& utf8) {
    std::string add;
    for (char c : utf8)
        if (c != '\n' && c != '\r' && c != '\t') add += c;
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
    if (add.empty()) return;
    text_ += add;
    refresh();
    if (onValueChanged) onValueChanged(text_);
}

void InputField::backspace() {
    if (text_.empty()) return;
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
}

void InputField::update() {
    // Keep the shown text in step if scripts replaced the child text.
    if (!textComponent) return;
    textComponent->richText = false;
    if (textComponent->text() != text_) textComponent->setText(text_);
}

void InputField::onPointerClick(const PointerEventData&) {
    activateInputField();
}
void InputField::onDisable() {
    deactivateInputField();
}
void InputField::onDestroy() {
    deactivateInputField();
}

}  // namespace engine
