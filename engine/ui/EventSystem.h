#pragma once
// Pointer events for the scene. A press goes to the topmost active pointer
// target under the pointer (bubbling up to the nearest object with a
// handler); the release goes to the object that received the press; enter
// and exit follow the pointer (on touch, enter comes with the press); a click
// is a press and a release on the same object. Disabled handlers get nothing.
#include "engine/platform/Events.h"
#include "engine/scene/Ref.h"
#include "engine/util/Math.h"

namespace engine {

class Engine;
class GameObject;
class Graphic;

struct PointerEventData {
    Vec2 position;       // canvas units
    Vec2 pressPosition;  // canvas units
    int pointerId = 0;
    GameObject* pressed = nullptr;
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

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    void handle(const PointerDown& e);
    void handle(const PointerMove& e);
    void handle(const PointerUp& e);

    // The topmost pointer target under a canvas point, and the handler object it bubbles to.
    Graphic* raycast(Vec2 canvasPoint) const;
    GameObject* handlerFor(GameObject* hit) const;
    GameObject* pressed() const { return pressed_.get(); }
    GameObject* hovered() const { return hovered_.get(); }
    // While false (for example during a scene switch) presses are ignored.
    bool enabled = true;

private:
    void send(GameObject* target, void (PointerHandler::*fn)(const PointerEventData&),
              const PointerEventData& d);
    void setHovered(GameObject* obj, const PointerEventData& d);

    Engine& engine_;
    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    Vec2 pressPos_;
    bool down_ = false;
};

}  // namespace engine
