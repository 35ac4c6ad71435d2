#pragma once
// A one-line text entry. A click gives it the event system's keyboard focus
// and starts the platform's text input; typed text arrives through the event
// system; Backspace removes one whole character (UTF-8 aware); Return ends
// editing. Other keys pass on to the key listeners.
#include <functional>
#include <string>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Component, public PointerHandler, public KeyboardHandler {
public:
    const char* typeName() const override { return "InputField"; }

    Text* textComponent = nullptr;  // shows the typed text
    Text* placeholder = nullptr;    // shown while empty
    int characterLimit = 0;         // in characters; 0 = none
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();

    void typeText(const std::string& utf8);
    void backspace();

    // The field with the current engine's keyboard focus, if any.
    static InputField* focused();

    bool onKeyDown(const KeyDown& key) override;
    void onTextInput(const std::string& utf8) override { typeText(utf8); }
    void onFocusLost() override { deactivateInputField(); }

    void onPointerClick(const PointerEventData&) override;
    void onDisable() override;
    void onDestroy() override;
    void update() override;

private:
    void refresh();
    std::string text_;
    bool focused_ = false;
};

// Counts the characters of a UTF-8 string.
size_t utf8Length(const std::string& s);

}  // namespace engine
