#pragma once
// A clickable control. It tints its target graphic for the pressed, hovered
// and disabled states and calls its listeners on a click while interactable
// (also within every CanvasGroup above it). The tint is set when the state
// changes (a pointer, setInteractable, a group above, showing the button), not
// every frame: colours changed later show from the next change on. With
// pictures of its own for the hovered and pressed states (sprite swap) it also
// shows those on its target image; the image's own sprite stands for the normal state.
#include <functional>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Button : public Component, public PointerHandler {
public:
    const char* typeName() const override { return "Button"; }

    Graphic* targetGraphic = nullptr;  // defaults to the Image on the same object
    Color normalColor = Color::white();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.55f, 0.55f, 0.6f, 0.5f};
    // Sprite swap; either may be empty (the normal picture then stays in that state).
    SpritePtr highlightedSprite;
    SpritePtr pressedSprite;

    bool interactable() const { return interactable_; }
    void setInteractable(bool v);
    // Interactable here and in every group above.
    bool isInteractable() const;

    void addListener(std::function<void()> fn) { onClick_.push_back(std::move(fn)); }
    void removeAllListeners() { onClick_.clear(); }
    // Calls the listeners as a click would (keyboard shortcuts use this).
    void click();

    void awake() override;
    void onEnable() override;
    // A hidden button hears no exit or release: it forgets its hover and press, so it comes
    // back at rest instead of keeping the look of a pointer that left meanwhile.
    void onDisable() override;
    void start() override;  // once more, for colours set after the button woke
    void onCanvasGroupChanged() override;
    void onPointerDown(const PointerEventData&) override;
    void onPointerUp(const PointerEventData&) override;
    void onPointerEnter(const PointerEventData&) override;
    void onPointerExit(const PointerEventData&) override;
    void onPointerClick(const PointerEventData&) override;

private:
    void refreshTint();
    bool interactable_ = true;
    SpritePtr normalSprite_;
    bool pressed_ = false;
    bool hovered_ = false;
    std::vector<std::function<void()>> onClick_;
};

}  // namespace engine
