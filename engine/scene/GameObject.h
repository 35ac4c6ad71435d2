#pragma once
// A node of the scene tree: a name, an active flag, a RectTransform, child
// objects and components. Sibling order is drawing order (later siblings
// draw on top) and hit-testing order (the topmost wins).
// Objects are owned by their parent, root objects by their Scene. Destroying
// is deferred to the end of the frame; until then the object is marked
// destroyed and counts as gone for lookups.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class Scene;
class RectTransform;

class GameObject {
public:
    explicit GameObject(std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // Activation. activeInHierarchy() is true only when this and every ancestor is active.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return hierActive_; }
    void setActive(bool active);

    // Drawn on the screen but left out of captures (a debugging overlay such as a frame-rate
    // readout), with everything below it.
    bool screenOnly() const { return screenOnly_; }
    void setScreenOnly(bool only) { screenOnly_ = only; }

    RectTransform& transform() const { return *transform_; }
    GameObject* parent() const { return parent_; }
    Scene* scene() const;
    const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
    int siblingIndex() const;
    // Moves this object under another parent (nullptr: a root of its scene), as the last child.
    void setParent(GameObject* parent, bool keepWorldPosition = false);
    void setAsLastSibling();
    void setAsFirstSibling();
    void setSiblingIndex(int index);

    // Creates a child object, last among its siblings, active.
    GameObject& createChild(const std::string& name);

    template <class T, class... Args>
    T& addComponent(Args&&... args) {
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = Component::hooksOf<T>();
        T& ref = *c;
        attach(std::move(c));
        return ref;
    }
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (auto* t = getComponent<T>(); t && (includeInactive || activeInHierarchy())) return t;
        for (auto& ch : children_) {
            if (ch->destroyed_ || (!includeInactive && !ch->activeInHierarchy())) continue;
            if (auto* t = ch->getComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !t->destroyed()) out.push_back(t);
        for (auto& ch : children_)
            if (!ch->destroyed_) ch->getComponentsInChildren<T>(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // Direct child by name, or a path "a/b/c" of direct children.
    GameObject* find(const std::string& path) const;
    // Depth-first search below this object (not this object itself).
    GameObject* findDeep(const std::string& name) const;

    bool destroyed() const { return destroyed_; }
    // Destroy was asked for; the object goes at the end of the frame (or after its delay).
    bool destroyPending() const { return destroyPending_; }
    const AliveToken& aliveToken() const { return alive_; }

private:
    friend class Engine;
    friend class Scene;
    friend class SceneLoader;
    friend class RectTransform;
    void attach(std::unique_ptr<Component> c);
    void detachFromParent(std::unique_ptr<GameObject>& holder);
    // Recomputes the cached hierarchy flag of this object and everything below it.
    void refreshHierarchy();

    std::string name_;
    bool activeSelf_ = true;
    bool screenOnly_ = false;
    bool hierActive_ = true;  // activeSelf_ here and in every ancestor, kept up to date
    bool destroyed_ = false;
    bool destroyPending_ = false;
    AliveToken alive_ = std::make_shared<int>(0);
    GameObject* parent_ = nullptr;
    Scene* scene_ = nullptr;  // for roots; children ask their root
    RectTransform* transform_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::getComponent() const {
    return gameObject_->getComponent<T>();
}

}  // namespace engine
