/*
 * Passes a component's timed work and enable changes on to the current Engine, naming the
 * component as owner so its routines and delayed calls can be stopped together. Delayed calls look
 * their function up by name when scheduled, so registerInvoke has to come first; an unknown name
 * is logged and dropped.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Engine.h"
#include "engine/time/Scheduler.h"
#include "engine/util/Log.h"

namespace engine {

RectTransform& Component::transform() const {
    return gameObject_->transform();
}

void Component::setEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    // The flag is already changed at this point because componentEnabledChanged reads it to choose
    // between onEnable and onDisable. With no engine alive, only the flag changes.
    if (Engine::exists()) Engine::current().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineId Component::startRoutine(Routine routine) {
    // Only the object's state counts here, not enabled_: a disabled component on an active object
    // can still start routines. A refused start returns 0 and destroys the routine unrun.
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        log::error(std::string("Routine couldn't be started because the object '") +
                   (gameObject_ ? gameObject_->name() : std::string("?")) + "' is inactive");
        return 0;
    }
    return Engine::current().scheduler().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    Engine::current().scheduler().stop(id);
}
void Component::stopAllRoutines() {
    Engine::current().scheduler().stopAll(this);
}

void Component::registerInvoke(const std::string& name, std::function<void()> method) {
    // Registering a name a second time replaces the earlier function.
    invokeMethods_[name] = std::move(method);
}

void Component::invoke(const std::string& name, float delaySeconds) {
    auto it = invokeMethods_.find(name);
    if (it == invokeMethods_.end()) {
        log::error("Trying to invoke method " + std::string(typeName()) + "." + name +
                   " couldn't be called.");
        return;
    }
    Engine::current().scheduler().invoke(this, name, it->second, delaySeconds, -1);
}

void Component::invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds) {
    auto it = invokeMethods_.find(name);
    if (it == invokeMethods_.end()) {
        log::error("Trying to invoke method " + std::string(typeName()) + "." + name +
                   " couldn't be called.");
        return;
    }
    Engine::current().scheduler().invoke(this, name, it->second, delaySeconds, repeatSeconds);
}

void Component::cancelInvoke(const std::string& name) {
    if (name.empty()) return;
    Engine::current().scheduler().cancelInvoke(this, name);
}
void Component::cancelInvoke() {
    Engine::current().scheduler().cancelInvoke(this, "");
}
bool Component::isInvoking(const std::string& name) const {
    return Engine::current().scheduler().isInvoking(this, name);
}

}  // namespace engine
