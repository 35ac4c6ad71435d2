/*
 * Keeps the scene tree consistent while nodes move, switch on or off and gain components.
 * Ownership travels as a unique_ptr between a parent's children_ and a scene's root list, and only
 * a root carries scene_, so scene() climbs to the top to find it. Operations that can change
 * activity recompute the cached flags of the whole subtree first and tell the Engine, if one
 * exists, afterwards.
 */
#include "engine/scene/GameObject.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/ui/RectTransform.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    auto rt = std::make_unique<RectTransform>();
    // The transform is wired up by hand instead of through attach(), so no componentAdded call
    // goes out for it.
    rt->gameObject_ = this;
    rt->hooks_ = Component::hooksOf<RectTransform>();
    transform_ = rt.get();
    components_.push_back(std::move(rt));
}

GameObject::~GameObject() {
    // The engine's lists of what runs each frame may hold this object's components.
    if (Engine::exists()) Engine::current().structureChanged();
}

void GameObject::refreshHierarchy() {
    // Reads the parent's cached flag instead of climbing the tree, so the parent must be up to
    // date first; the recursion keeps to that by going downwards.
    bool now = activeSelf_ && (!parent_ || parent_->hierActive_);
    hierActive_ = now;
    for (auto& ch : children_) ch->refreshHierarchy();
}

void GameObject::setActive(bool active) {
    if (active == activeSelf_) return;
    // Under an inactive parent the flag changes but was and now are both false, so the engine is
    // not told.
    bool was = activeInHierarchy();
    activeSelf_ = active;
    refreshHierarchy();
    bool now = activeInHierarchy();
    if (was == now || !Engine::exists()) return;
    if (now)
        Engine::current().objectActivated(*this);
    else
        Engine::current().objectDeactivated(*this);
}

Scene* GameObject::scene() const {
    const GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return o->scene_;
}

int GameObject::siblingIndex() const {
    // Without a parent or a scene the object's own children stand in as the list; it is never
    // among them, so the result is -1.
    const auto& list = parent_ ? parent_->children_ : (scene() ? scene()->roots_ : children_);
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == this) return int(i);
    return -1;
}

void GameObject::detachFromParent(std::unique_ptr<GameObject>& holder) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == this; });
    // The object must be in the list. Taking ownership before the erase matters: erasing a filled
    // slot would delete this object.
    holder = std::move(*it);
    list.erase(it);
}

void GameObject::setParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) {
        setAsLastSibling();
        return;
    }
    // Position, activity and scene are read while the old parent is still linked; after relinking
    // they would describe the new place.
    Vec2 world = transform().position();
    bool was = activeInHierarchy();
    Scene* sc = scene();
    std::unique_ptr<GameObject> self;
    detachFromParent(self);
    if (parent) {
        parent_ = parent;
        scene_ = nullptr;
        parent->children_.push_back(std::move(self));
    } else {
        parent_ = nullptr;
        scene_ = sc;
        sc->roots_.push_back(std::move(self));
    }
    refreshHierarchy();
    if (Engine::exists()) {
        Engine::current().structureChanged();
        Engine::current().canvasGroupsChanged();
    }
    if (keepWorldPosition) transform().setPosition(world);
    bool now = activeInHierarchy();
    if (was != now && Engine::exists()) {
        if (now)
            Engine::current().objectActivated(*this);
        else
            Engine::current().objectDeactivated(*this);
    }
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene()->roots_;
    int cur = siblingIndex();
    if (cur < 0) return;
    // The huge index from setAsLastSibling() is cut down here: with 4 siblings it becomes 3.
    index = std::clamp(index, 0, int(list.size()) - 1);
    if (index == cur) return;
    auto self = std::move(list[size_t(cur)]);
    list.erase(list.begin() + cur);
    // The index counts positions after the removal. Moving A from 0 to 2 in A, B, C first leaves
    // B, C and then gives B, C, A.
    list.insert(list.begin() + index, std::move(self));
    if (Engine::exists()) Engine::current().structureChanged();
}

void GameObject::setAsLastSibling() {
    setSiblingIndex(1 << 30);
}
void GameObject::setAsFirstSibling() {
    setSiblingIndex(0);
}

GameObject& GameObject::createChild(const std::string& name) {
    if (Engine::exists()) return Engine::current().createObject(name, this);
    auto obj = std::make_unique<GameObject>(name);
    obj->parent_ = this;
    obj->refreshHierarchy();
    // Taken before the move; the vector holds pointers, so the reference stays good when it grows.
    GameObject& ref = *obj;
    children_.push_back(std::move(obj));
    return ref;
}

void GameObject::attach(std::unique_ptr<Component> c) {
    c->gameObject_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    if (Engine::exists()) Engine::current().componentAdded(ref);
}

GameObject* GameObject::find(const std::string& path) const {
    const GameObject* cur = this;
    size_t start = 0;
    // For "a/b" the first pass looks up "a" and sets start to 2, the second looks up "b" and
    // stops. A missing part makes cur null, which ends the loop and is returned.
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const GameObject* next = nullptr;
        for (auto& ch : cur->children_)
            if (!ch->destroyed_ && ch->name_ == part) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<GameObject*>(cur);
}

GameObject* GameObject::findDeep(const std::string& name) const {
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        if (ch->name_ == name) return ch.get();
    }
    // Runs only after no direct child matched, so a near match beats a deeper one under an earlier
    // sibling. Destroyed children are skipped with their whole subtree.
    for (auto& ch : children_) {
        if (ch->destroyed_) continue;
        if (auto* f = ch->findDeep(name)) return f;
    }
    return nullptr;
}

}  // namespace engine
