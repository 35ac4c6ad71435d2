#pragma once
// A behaviour attached to a GameObject. The engine calls the lifecycle hooks:
//   awake      once, when the object is first active in the hierarchy (at creation
//              when created active, else at its first activation), even if disabled;
//   onEnable   each time the component becomes active and enabled;
//   start      once, before the first update, at the start of the next frame phase;
//   update / lateUpdate   once per frame while active and enabled (only for
//              classes that override them: the engine skips the others);
//   onDisable  when deactivated or disabled (only after onEnable ran);
//   onDestroy  when destroyed, only if awake ran. Destruction waits for the frame's end.
//   onCanvasGroupChanged  after a frame's late updates, while active and enabled, when a
//              CanvasGroup's interactable state changed or an object moved to another parent.
// Timed routines started here are owned by this component: they stop when the
// object is deactivated or destroyed, or by stopAllRoutines(). Delayed calls by
// name live until they fire, are cancelled, or the component is destroyed.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/scene/Ref.h"
#include "engine/time/Routine.h"

namespace engine {

class GameObject;
class RectTransform;
class Engine;
class Graphic;
class CanvasGroup;

class Component {
public:
    Component() = default;
    virtual ~Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    GameObject& gameObject() const { return *gameObject_; }
    RectTransform& transform() const;
    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool awoken() const { return awoken_; }
    bool destroyed() const { return destroyed_; }
    // The class's simple name, used in log lines and lookups.
    virtual const char* typeName() const { return "Component"; }
    const AliveToken& aliveToken() const { return alive_; }
    // Cheap type tests for the per-frame walks (drawing, hit-testing).
    virtual Graphic* asGraphic() { return nullptr; }
    virtual CanvasGroup* asCanvasGroup() { return nullptr; }

    template <class T>
    T* getComponent() const;

    // Lifecycle hooks (see the class comment).
    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onCanvasGroupChanged() {}

    // Which of the per-frame hooks a class overrides, worked out when the component is
    // added (see GameObject::addComponent); the frame step calls only those.
    enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kCanvasGroupChanged = 4, kAllHooks = 7 };
    template <class T>
    static constexpr uint8_t hooksOf();

    // Timed routines. Starting one runs it synchronously up to its first wait.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

    // Delayed and repeating calls of a registered method, by name.
    void registerInvoke(const std::string& name, std::function<void()> method);
    void invoke(const std::string& name, float delaySeconds);
    void invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds);
    void cancelInvoke(const std::string& name);
    void cancelInvoke();
    bool isInvoking(const std::string& name) const;

private:
    friend class GameObject;
    friend class Engine;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool enabledCalled_ = false;  // onEnable ran and onDisable has not
    bool started_ = false;
    bool destroyed_ = false;
    uint8_t hooks_ = kAllHooks;
    std::map<std::string, std::function<void()>> invokeMethods_;
    AliveToken alive_ = std::make_shared<int>(0);
};

template <class T>
constexpr uint8_t Component::hooksOf() {
    // A hook counts as overridden unless &T::hook is provably Component's own
    // (an inaccessible or overloaded one counts as overridden).
    uint8_t hooks = 0;
    if constexpr (requires { &T::update; }) {
        if (!std::is_same_v<decltype(&T::update), void (Component::*)()>) hooks |= kUpdate;
    } else {
        hooks |= kUpdate;
    }
    if constexpr (requires { &T::lateUpdate; }) {
        if (!std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>) hooks |= kLateUpdate;
    } else {
        hooks |= kLateUpdate;
    }
    if constexpr (requires { &T::onCanvasGroupChanged; }) {
        if (!std::is_same_v<decltype(&T::onCanvasGroupChanged), void (Component::*)()>)
            hooks |= kCanvasGroupChanged;
    } else {
        hooks |= kCanvasGroupChanged;
    }
    return hooks;
}

}  // namespace engine
