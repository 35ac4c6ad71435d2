/*
 * Turns pointer events into the pressed and hovered flags, and those plus interactability into a
 * tint and sprite. State changes end in refreshTint, which works out the whole look again from the
 * current state, so their order does not matter.
 */
#include "engine/ui/Button.h"

#include "engine/scene/GameObject.h"

namespace engine {

void Button::awake() {
    // A target assigned before waking is kept.
    if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
    refreshTint();
}

// Walks from this object up to the root, so a group on the button itself counts too. Disabled
// groups do not block.
bool Button::isInteractable() const {
    if (!interactable_) return false;
    for (const GameObject* o = &gameObject(); o; o = o->parent())
        for (auto& c : o->components())
            if (CanvasGroup* g = c->asCanvasGroup(); g && g->enabled() && !g->interactable())
                return false;
    return true;
}

void Button::setInteractable(bool v) {
    interactable_ = v;
    refreshTint();
}

// Disabled wins over pressed, and pressed over hovered.
void Button::refreshTint() {
    if (!targetGraphic) return;
    const bool on = isInteractable();
    if (!on)
        targetGraphic->stateTint = disabledColor;
    else if (pressed_)
        targetGraphic->stateTint = pressedColor;
    else if (hovered_)
        targetGraphic->stateTint = highlightedColor;
    else
        targetGraphic->stateTint = normalColor;
    if (!highlightedSprite && !pressedSprite) return;
    auto* image = dynamic_cast<Image*>(targetGraphic);
    if (!image) return;
    // Whatever the image shows that is not a state picture is the normal one (content may
    // replace it at any time).
    if (image->sprite != highlightedSprite && image->sprite != pressedSprite)
        normalSprite_ = image->sprite;
    SpritePtr want = normalSprite_;
    // Without a pressed picture, a pressed button falls back to the highlighted one. A disabled
    // button shows the normal picture.
    if (on && pressed_ && pressedSprite)
        want = pressedSprite;
    else if (on && (pressed_ || hovered_) && highlightedSprite)
        want = highlightedSprite;
    if (image->sprite != want) image->sprite = want;
}

void Button::onEnable() {
    refreshTint();
}

void Button::onDisable() {
    pressed_ = hovered_ = false;
    refreshTint();
}

void Button::start() {
    refreshTint();
}

void Button::onCanvasGroupChanged() {
    refreshTint();
}

void Button::click() {
    if (!isInteractable()) return;
    auto listeners = onClick_;  // a listener may change the list
    for (auto& fn : listeners) fn();
}

// The press is recorded even while not interactable, so enabling a held button shows it pressed at
// once.
void Button::onPointerDown(const PointerEventData&) {
    pressed_ = true;
    refreshTint();
}
void Button::onPointerUp(const PointerEventData&) {
    pressed_ = false;
    refreshTint();
}
void Button::onPointerEnter(const PointerEventData&) {
    hovered_ = true;
    refreshTint();
}
void Button::onPointerExit(const PointerEventData&) {
    hovered_ = false;
    refreshTint();
}
void Button::onPointerClick(const PointerEventData&) {
    click();
}

}  // namespace engine
