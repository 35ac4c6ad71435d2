#pragma once
// Single-instance bases. Each concrete class T gets its own static slot,
// offered as T::Instance(). A slot whose object has been destroyed counts as
// empty (slots hold engine::Ref, which empties with its target).
//   Singleton<T>                      a plain object made on first access
//   SingletonMono<T>                  first component of T wins; later copies remove their object
//   SingletonPersistent<T>            as SingletonMono, and the winner survives scene loads
//   SingletonMonoObjectGame<T>        as SingletonMono, on top of MonoObjectGame
//   SingletonMonoAutoCreate<T>        found in the scene or created on first access
//   SingletonPersistentAutoCreate<T>  as above, and kept across scene loads
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/scene/Component.h"
#include "engine/scene/Engine.h"
#include "engine/scene/Ref.h"
#include "engine/util/Log.h"
#include "game/shell/MonoObjectGame.h"

namespace Zarnel {

// The class's simple name (no namespace, no template arguments), for log lines
// and for naming created objects.
std::string simpleTypeName(const char* mangled);
template <class T>
std::string singletonName() {
    return simpleTypeName(typeid(T).name());
}

template <class T>
class Singleton {
public:
    static T& Instance() {
        if (!_instance) _instance = std::make_unique<T>();
        return *_instance;
    }

protected:
    static inline std::unique_ptr<T> _instance;
};

template <class T, class Base = engine::Component>
class SingletonMonoBase : public Base {
public:
    static T* Instance() { return slot_.get(); }

    void awake() override {
        if (slot_) {
            engine::Engine::current().destroy(this->gameObject());
            return;
        }
        slot_.reset(static_cast<T*>(this));
        onSingletonAwake();
    }

protected:
    // Runs after this component took the slot (derived classes override this, not awake).
    virtual void onSingletonAwake() {}
    static inline engine::Ref<T> slot_;
};

template <class T>
class SingletonMono : public SingletonMonoBase<T> {};

template <class T>
class SingletonMonoObjectGame : public SingletonMonoBase<T, MonoObjectGame> {};

template <class T>
class SingletonPersistent : public SingletonMonoBase<T> {
public:
    void awake() override {
        if (SingletonMonoBase<T>::slot_) {
            engine::Engine::current().destroy(this->gameObject());
            return;
        }
        SingletonMonoBase<T>::slot_.reset(static_cast<T*>(this));
        engine::Engine::current().dontDestroyOnLoad(this->gameObject());
        this->onSingletonAwake();
    }
};

namespace detail {
template <class T>
T* findOrCreate(engine::Ref<T>& slot, bool persistent) {
    if (slot) return slot.get();
    auto& eng = engine::Engine::current();
    engine::log::info("Don't have " + singletonName<T>() + " on Scene");
    auto found = eng.findObjectsOfType<T>();
    if (!found.empty()) {
        slot.reset(found.front());
        if (found.size() > 1)
            engine::log::error("There is more than one " + singletonName<T>() + " in the scene.");
    }
    if (!slot) {
        auto& obj = eng.createObject(singletonName<T>());
        slot.reset(&obj.template addComponent<T>());
    }
    if (persistent) eng.dontDestroyOnLoad(slot->gameObject());
    return slot.get();
}
}  // namespace detail

template <class T>
class SingletonMonoAutoCreate : public engine::Component {
public:
    static T* Instance() { return detail::findOrCreate(_instance, false); }
    void onDestroy() override {
        if (_instance.get() == static_cast<T*>(this)) _instance.reset();
    }

protected:
    static inline engine::Ref<T> _instance;
};

template <class T>
class SingletonPersistentAutoCreate : public engine::Component {
public:
    static T* Instance() { return detail::findOrCreate(_instance, true); }
    void awake() override {
        if (_instance && _instance.get() != static_cast<T*>(this))
            engine::Engine::current().destroy(this->gameObject());
    }

protected:
    static inline engine::Ref<T> _instance;
};

}  // namespace Zarnel
