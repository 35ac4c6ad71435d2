#pragma once
// A one-line text entry. A click gives it the event system's keyboard focus
// and starts the platform's text input; typed text arrives through the event
// system; Backspace removes one whole character (UTF-8 aware). Return submits
// (or ends editing when nobody listens for a submit), Escape cancels when
// somebody listens for that; other keys pass on to the key listeners.
// While focused a caret blinks after the text. With selectAllOnFocus the
// whole text is selected when the field gains the focus: typing replaces it,
// Backspace clears it, a click in the field puts the caret at the end.
// While focused, the platform hears the text and the selection after each
// change (Platform::setTextInputContent).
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
    // The caret and the selection mark, each anchored at the left middle of a rect that lines up
    // with textComponent's (left-aligned text): the caret is moved to the text's end, the
    // selection stretched over the text. Either may be absent.
    RectTransform* caret = nullptr;
    RectTransform* selection = nullptr;
    bool selectAllOnFocus = false;
    int characterLimit = 0;  // in characters; 0 = none
    std::function<void(const std::string&)> onValueChanged;
    std::function<void(const std::string&)> onEndEdit;
    // Return, while focused; the field keeps the focus (the listener may close it).
    std::function<void(const std::string&)> onSubmit;
    // Escape, while focused.
    std::function<void()> onCancel;

    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    bool isFocused() const { return focused_; }
    void activateInputField();
    void deactivateInputField();
    bool allSelected() const { return allSelected_; }
    void selectAll();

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
    void placeMarks();
    // Tells the platform the text and the selection when they differ from what it was last told.
    void tellPlatform();
    std::string text_;
    bool focused_ = false;
    bool allSelected_ = false;
    bool told_ = false;  // toldText_ and toldSelected_ are what the platform has
    std::string toldText_;
    bool toldSelected_ = false;
    double blinkFrom_ = 0;  // unscaled time the caret last became visible
};

// Counts the characters of a UTF-8 string.
size_t utf8Length(const std::string& s);

}  // namespace engine
