#pragma once
// The static slot of a controller that exists once in a scene and that
// everyone reaches by name (`PlayScene::instance`, `BoardViewHost::current()`).
// The controller fills it on creation, the latest one winning, and clears it
// when it goes; a controller that is no longer in the slot clears nothing.
// The slot also watches its target's life: once the component is destroyed
// the slot reads empty, whether or not it was cleared, so a reader never gets
// a dangling pointer. Reading gives a plain pointer, null when empty.
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Zarnel {

template <class T>
class InstanceSlot {
public:
    // Fills the slot with a component.
    void set(T& component) { set(&component, component); }
    // Fills the slot with `target`, which lives as long as the component
    // `owner` (an interface the component implements).
    void set(T* target, const engine::Component& owner) {
        target_ = target;
        owner_.reset(&owner);
    }
    // Empties the slot when `target` is in it.
    void clear(const T* target) {
        if (target_ != target) return;
        target_ = nullptr;
        owner_.reset();
    }

    T* get() const { return owner_ ? target_ : nullptr; }
    operator T*() const { return get(); }  // NOLINT: reads as the plain pointer on purpose
    T* operator->() const { return get(); }

private:
    T* target_ = nullptr;
    engine::Ref<const engine::Component> owner_;
};

// The base of an interface that one component at a time implements for the
// rest of the game (the play scene as the board views' host, say), reached
// as `Interface::current()`, none when no component implements it now. The
// component fills the slot with `Interface::setCurrent(this, *this)` on
// creation and clears it when it goes.
template <class Interface>
class CurrentSlot {
public:
    static Interface* current() { return slot_; }

protected:
    ~CurrentSlot() = default;
    // `owner` is the component that implements the interface; the slot empties when it goes.
    static void setCurrent(Interface* target, const engine::Component& owner) {
        slot_.set(target, owner);
    }
    static void clearCurrent(const Interface* target) { slot_.clear(target); }

private:
    static inline InstanceSlot<Interface> slot_;
};

}  // namespace Zarnel
