#pragma once
// Pointer and keyboard events for the scene.
//
// Pointers: every pointer id has its own state. A press goes to the topmost
// active pointer target under the pointer (bubbling up to the nearest object
// with a handler); the release goes to the object that pointer pressed; a
// click is a press and a release of the same pointer on the same object.
// Enter and exit follow each pointer: pointer 0, the mouse, hovers without a
// press; any other id is a touch, which enters with its press and exits with
// its release. Two fingers on two buttons click both; a second finger never
// takes the first one's press away. Disabled handlers get nothing.
//
// Code may press a point too (keyboard play): such a press and release come
// as the pointer kCodePointer, a touch that no device makes, so that readers
// can tell them from the player's own pointer events.
//
// Keys: one component at a time has the keyboard focus. Typed text goes to it,
// and each key is offered to it first; the keys it uses reach nobody else.
#include <map>
#include <string>

#include "engine/platform/Events.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {

class Component;
class Engine;
class GameObject;
class Graphic;

struct PointerEventData {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // canvas units, where this pointer was pressed
    int pointerId = 0;
    GameObject* pressed = nullptr;  // what this pointer pressed
};

// Mix into a Component to receive pointer events on its object.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void onPointerDown(const PointerEventData&) {}
    virtual void onPointerUp(const PointerEventData&) {}
    virtual void onPointerEnter(const PointerEventData&) {}
    virtual void onPointerExit(const PointerEventData&) {}
    virtual void onPointerClick(const PointerEventData&) {}
};

// Mix into a Component to receive keys and typed text while it has the focus.
class KeyboardHandler {
public:
    virtual ~KeyboardHandler() = default;
    // True when the key was used: it then reaches no key listener.
    virtual bool onKeyDown(const KeyDown&) { return false; }
    virtual void onTextInput(const std::string& /*utf8*/) {}
    // The focus went to another component.
    virtual void onFocusLost() {}
};

class EventSystem {
public:
    static constexpr int kMousePointer = 0;
    static constexpr int kCodePointer = -1;

    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void handle(const PointerDown& e);
    void handle(const PointerMove& e);
    void handle(const PointerUp& e);
    // Offers the key to the focused component; true when it used it.
    bool handle(const KeyDown& e);
    void handle(const TextInput& e);

    // A press and release at a canvas point, at once, as a touch of kCodePointer would make them.
    void clickAt(Vec2 canvasPoint);
    // Pointer events (press, move, release) of every pointer but kCodePointer so far.
    unsigned long deviceEvents() const { return deviceEvents_; }

    // The topmost pointer target under a canvas point, and the handler object it bubbles to.
    Graphic* raycast(Vec2 canvasPoint) const;
    GameObject* handlerFor(GameObject* hit) const;
    // What a pointer pressed and is over (null for a pointer that is not down or not known).
    GameObject* pressed(int pointerId = kMousePointer) const;
    GameObject* hovered(int pointerId = kMousePointer) const;
    // While false (for example during a scene switch) presses are ignored.
    bool enabled = true;

    // Gives the focus to a component that is a KeyboardHandler (others are
    // ignored); the one that had it hears onFocusLost first. The focus is gone
    // when its component is destroyed.
    void setFocus(Component* component);
    // Clears the focus if `component` has it.
    void clearFocus(const Component* component);
    Component* focused() const { return focus_.get(); }

private:
    struct PointerState {
        Ref<GameObject> pressed;
        Ref<GameObject> hovered;
        Vec2 pressPos;
    };
    void send(GameObject* target, void (PointerHandler::*fn)(const PointerEventData&),
              const PointerEventData& d);
    void setHovered(PointerState& state, GameObject* obj, const PointerEventData& d);
    GameObject* targetAt(Vec2 canvasPoint) const;
    KeyboardHandler* focusedHandler() const;

    Engine& engine_;
    std::map<int, PointerState> pointers_;
    Ref<Component> focus_;
    unsigned long deviceEvents_ = 0;
};

}  // namespace engine
