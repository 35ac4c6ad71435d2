/*
 * Drives the scene tree: creates and destroys objects, calls the component hooks, routes input and
 * advances everything by one frame per step(). structureChanged() marks the flat lists for
 * updating and drawing as stale, and they are rebuilt when next needed. destroy() only queues an
 * object; endOfFrame() carries the request out after drawing. While a defer is open, activations
 * are collected in deferred_, and the outermost endDefer() runs them.
 */
#include "engine/scene/Engine.h"

#include <algorithm>
#include <functional>

#include "engine/gfx/DrawListBuilder.h"
#include "engine/gfx/TextureCache.h"
#include "engine/scene/SceneLoader.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

// The engine constructed last; a destructor clears it only if it still points to that engine.
Engine* g_current = nullptr;

// Visits o, then its children depth first. The children are held by Ref, so fn may destroy some of
// them during the walk: a Ref to a freed object gives null and is skipped. The object passed to fn
// must itself outlive that call, as its children are read afterwards.
template <class Fn>
void forSubtree(GameObject& o, Fn&& fn) {
    fn(o);
    std::vector<Ref<GameObject>> kids;
    for (auto& c : o.children()) kids.emplace_back(c.get());
    for (auto& k : kids)
        if (GameObject* g = k.get()) forSubtree(*g, fn);
}

// Handles to the components of this moment, so that hooks may add or free components while a
// caller loops; one added meanwhile is not visited.
std::vector<Ref<Component>> snapshot(GameObject& o) {
    std::vector<Ref<Component>> out;
    for (auto& c : o.components()) out.emplace_back(c.get());
    return out;
}

}  // namespace

Engine::Engine(EngineServices services, CanvasConfig canvas)
    : services_(services), canvas_(canvas) {
    g_current = this;
    scheduler_ = std::make_unique<Scheduler>(clock_);
    events_ = std::make_unique<EventSystem>(*this);
    textureCache_ = std::make_unique<TextureCache>(services_.renderer, services_.fonts);
    scenes_ = std::make_unique<SceneLoader>(*this);
    if (services_.renderer)
        setScreenSize(services_.renderer->outputWidth(), services_.renderer->outputHeight());
    clock_.realtimeSinceStartup = services_.platform ? services_.platform->realTime() : 0;
}

Engine::~Engine() {
    // Destroy every object as at the end of a frame, so that destroy hooks run.
    scenes_->destroyAll();
    // The scheduler must outlast the objects, because finishDestroy() stops their routines through
    // it. g_current is cleared last, so the hooks above can still call Engine::current().
    textureCache_.reset();
    scheduler_.reset();
    if (g_current == this) g_current = nullptr;
}

// Precondition: exists() is true; the pointer is not checked here.
Engine& Engine::current() {
    return *g_current;
}
bool Engine::exists() {
    return g_current != nullptr;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
    SceneLoader::registerScene(name, std::move(builder));
}
bool Engine::hasScene(const std::string& name) {
    return SceneLoader::hasScene(name);
}

Scene* Engine::activeScene() const {
    return scenes_->activeScene();
}

std::vector<Scene*> Engine::loadedScenes() const {
    return scenes_->loadedScenes();
}

std::vector<GameObject*> Engine::allRoots() const {
    return scenes_->roots();
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    scenes_->keepAcrossLoads(object);
    structureChanged();
}

void Engine::loadScene(const std::string& name) {
    scenes_->loadAtEndOfFrame(name);
}

void Engine::loadSceneNow(const std::string& name) {
    scenes_->loadNow(name);
    structureChanged();
    forceRedraw_ = true;
}

std::shared_ptr<AsyncOperation> Engine::loadSceneAsync(const std::string& name) {
    return scenes_->loadAsync(name);
}

// Defers nest: only the endDefer() that brings the depth back to zero runs the activations, so a
// whole subtree can be built before its first awake().
void Engine::beginDefer() {
    ++deferDepth_;
}

void Engine::endDefer() {
    if (--deferDepth_ > 0) return;
    structureChanged();
    // Moved out first, as a hook below may open another defer and append to deferred_. An object
    // can be listed several times, once for its creation and again for each component; awoken_ and
    // enabledCalled_ keep the hooks from repeating.
    auto list = std::move(deferred_);
    deferred_.clear();
    for (auto& r : list)
        if (GameObject* g = r.get(); g && g->scene() && g->scene()->activated_)
            runLifecycleActivate(*g);
}

// The parent owns the new object, or without one the scene the loader picks, so the reference
// lasts until the object is destroyed. Outside a defer no hook runs here; componentAdded() runs
// them for components that arrive later.
GameObject& Engine::createObject(const std::string& name, GameObject* parent) {
    auto obj = std::make_unique<GameObject>(name);
    GameObject& ref = *obj;
    if (parent) {
        obj->parent_ = parent;
        obj->refreshHierarchy();
        parent->children_.push_back(std::move(obj));
    } else {
        Scene& sc = scenes_->sceneForNewRoot();
        obj->scene_ = &sc;
        sc.roots_.push_back(std::move(obj));
    }
    if (deferDepth_ > 0) deferred_.emplace_back(&ref);
    return ref;
}

// Runs awake() and onEnable() component by component, this object before its children. The state
// is tested again before each hook, since the one before may have disabled, destroyed or
// deactivated what follows. A disabled component still gets awake(); its onEnable() waits until it
// is enabled.
void Engine::runLifecycleActivate(GameObject& object) {
    if (!object.activeInHierarchy() || object.destroyed()) return;
    for (auto& r : snapshot(object)) {
        Component* c = r.get();
        if (!c || c->destroyed_ || !object.activeInHierarchy()) continue;
        if (!c->awoken_) {
            // Set before the hook, so that an activation nested inside awake() does not call it a
            // second time.
            c->awoken_ = true;
            structureChanged();
            c->awake();
        }
        if (c->enabled_ && !c->enabledCalled_ && !c->destroyed_ && object.activeInHierarchy()) {
            c->enabledCalled_ = true;
            c->onEnable();
        }
    }
    std::vector<Ref<GameObject>> kids;
    for (auto& ch : object.children()) kids.emplace_back(ch.get());
    for (auto& k : kids)
        if (GameObject* g = k.get(); g && g->activeSelf()) runLifecycleActivate(*g);
}

void Engine::objectActivated(GameObject& object) {
    structureChanged();
    if (deferDepth_ > 0) {
        deferred_.emplace_back(&object);
        return;
    }
    Scene* sc = object.scene();
    if (sc && sc->activated_) runLifecycleActivate(object);
}

// Children that are switched off themselves were inactive already, so the walk passes over them.
// onDisable() goes only to components whose onEnable() ran, while the scheduler's stopAll() is
// called for disabled components too, since they may have started routines.
void Engine::objectDeactivated(GameObject& object) {
    structureChanged();
    std::function<void(GameObject&)> walk = [&](GameObject& o) {
        for (auto& r : snapshot(o)) {
            Component* c = r.get();
            if (!c) continue;
            if (c->enabledCalled_) {
                c->enabledCalled_ = false;
                c->onDisable();
            }
            scheduler_->stopAll(c);
        }
        std::vector<Ref<GameObject>> kids;
        for (auto& ch : o.children()) kids.emplace_back(ch.get());
        for (auto& k : kids)
            if (GameObject* g = k.get(); g && g->activeSelf()) walk(*g);
    };
    walk(object);
}

void Engine::componentAdded(Component& c) {
    structureChanged();
    GameObject& o = c.gameObject();
    if (deferDepth_ > 0) {
        // The object is queued, not the component: endDefer() goes through all components of the
        // object anyway.
        deferred_.emplace_back(&o);
        return;
    }
    Scene* sc = o.scene();
    if (!sc || !sc->activated_ || !o.activeInHierarchy()) return;
    c.awoken_ = true;
    c.awake();
    structureChanged();
    if (c.enabled_ && !c.destroyed_ && o.activeInHierarchy() && !c.enabledCalled_) {
        c.enabledCalled_ = true;
        c.onEnable();
    }
}

// enabledCalled_ pairs the hooks, so setting the same state twice calls nothing. Enabling a
// component on an inactive object calls nothing either; runLifecycleActivate() does it when the
// object becomes active.
void Engine::componentEnabledChanged(Component& c) {
    structureChanged();
    GameObject& o = c.gameObject();
    if (c.enabled_) {
        if (c.awoken_ && !c.enabledCalled_ && o.activeInHierarchy()) {
            c.enabledCalled_ = true;
            c.onEnable();
        }
    } else if (c.enabledCalled_) {
        c.enabledCalled_ = false;
        c.onDisable();
    }
}

// A request without delay is stored as -1 and falls due at the next end of frame. A delayed one is
// stored as a time on the scaled clock: 2 s asked for at time 10 gives 12, and that moment does
// not come closer while timeScale is 0.
void Engine::destroy(GameObject& object, float delaySeconds) {
    if (object.destroyed_) return;
    if (delaySeconds <= 0) object.destroyPending_ = true;
    destroyQueue_.emplace_back(Ref<GameObject>(&object),
                               delaySeconds > 0 ? clock_.time + delaySeconds : -1.0);
}

// The order is fixed: onDisable() for the active subtree, then onDestroy() from parent to child,
// then the memory. An object is marked destroyed before its own onDestroy() hooks, so a destroy()
// of itself from there returns at once.
void Engine::finishDestroy(GameObject& object) {
    if (object.destroyed_) return;
    structureChanged();
    if (object.activeInHierarchy()) objectDeactivated(object);
    forSubtree(object, [&](GameObject& o) {
        o.destroyed_ = true;
        for (auto& r : snapshot(o)) {
            Component* c = r.get();
            if (!c || c->destroyed_) continue;
            bool awoke = c->awoken_;
            if (awoke) c->onDestroy();
            c->destroyed_ = true;
            // Scheduled calls and tweens keep the component as their owner, so they must be
            // dropped before it is freed.
            scheduler_->forget(c);
            valueTweens_.cancelAll(c);
        }
    });
    std::unique_ptr<GameObject> holder;
    if (object.parent_ || object.scene_) object.detachFromParent(holder);
    // holder frees the object and its subtree here
}

void Engine::pushEvent(InputEvent event) {
    pending_.push_back(std::move(event));
}

// Ids come from one counter shared with the key handlers, but the two sets are separate: an id
// must go back to the matching remove function.
int Engine::addKeyListener(KeyListener listener) {
    int id = nextListenerId_++;
    keyListeners_[id] = std::move(listener);
    return id;
}
void Engine::removeKeyListener(int id) {
    keyListeners_.erase(id);
}

int Engine::addKeyHandler(KeyHandler handler) {
    int id = nextListenerId_++;
    keyHandlers_[id] = std::move(handler);
    return id;
}
void Engine::removeKeyHandler(int id) {
    keyHandlers_.erase(id);
}

// An event leaves the queue before it is handled, so one pushed by a handler is dispatched by this
// same loop, within the same frame.
void Engine::dispatchEvents() {
    while (!pending_.empty()) {
        InputEvent ev = std::move(pending_.front());
        pending_.pop_front();
        std::visit(
            [&](auto& e) {
                using T = std::decay_t<decltype(e)>;
                if constexpr (std::is_same_v<T, PointerDown> || std::is_same_v<T, PointerMove> ||
                              std::is_same_v<T, PointerUp> || std::is_same_v<T, TextInput>) {
                    events_->handle(e);
                } else if constexpr (std::is_same_v<T, KeyDown>) {
                    // A key goes to the event system first, then to the handlers until one returns
                    // true, and only an unclaimed key reaches the listeners. The return leaves the
                    // visitor, not the loop, so later events are still handled.
                    if (events_->handle(e)) return;
                    // Copies: a handler or listener may add or remove others.
                    auto handlers = keyHandlers_;
                    // The count() test skips a handler that an earlier one removed during this
                    // key; one added meanwhile hears the next key first.
                    for (auto& [id, fn] : handlers)
                        if (keyHandlers_.count(id) && fn(e)) return;
                    auto listeners = keyListeners_;
                    for (auto& [id, fn] : listeners)
                        if (keyListeners_.count(id)) fn(e);
                } else if constexpr (std::is_same_v<T, QuitRequest>) {
                    platform().requestQuit();
                } else if constexpr (std::is_same_v<T, ScreenResized>) {
                    setScreenSize(e.width, e.height);
                }
            },
            ev);
    }
}

void Engine::refreshFrameLists() {
    // Objects are freed only at the end of a frame, and every free or change of
    // the tree bumps the version, so the raw pointers here stay valid until the
    // next rebuild; each use re-checks the component's state.
    if (listsVersion_ == structureVersion_) return;
    listsVersion_ = structureVersion_;
    toStart_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    groupListeners_.clear();
    struct Walk {
        Engine& e;
        void operator()(GameObject& o) {
            // Turning back at a switched-off object leaves out its whole subtree, so activeSelf()
            // is enough on the way down.
            if (!o.activeSelf() || o.destroyed()) return;
            for (auto& c : o.components()) {
                if (!c->enabled_ || !c->awoken_ || c->destroyed_) continue;
                if (!c->started_) e.toStart_.push_back(c.get());
                if (c->hooks_ & Component::kUpdate) e.updaters_.push_back(c.get());
                if (c->hooks_ & Component::kLateUpdate) e.lateUpdaters_.push_back(c.get());
                if (c->hooks_ & Component::kCanvasGroupChanged)
                    e.groupListeners_.push_back(c.get());
            }
            for (auto& ch : o.children()) (*this)(*ch);
        }
    } walk{*this};
    for (GameObject* root : allRoots()) walk(*root);
}

// Has its own version beside listsVersion_, because either set of lists may be asked for first
// after a change. Parents come before their children. Unlike the frame lists, this one does not
// require that awake() has run.
const std::vector<Graphic*>& Engine::graphicsInOrder() {
    if (graphicsVersion_ == structureVersion_) return graphics_;
    graphicsVersion_ = structureVersion_;
    graphics_.clear();
    struct Walk {
        std::vector<Graphic*>& out;
        void operator()(GameObject& o) {
            if (!o.activeSelf() || o.destroyed()) return;
            for (auto& c : o.components())
                if (Graphic* g = c->asGraphic(); g && c->enabled_ && !c->destroyed_)
                    out.push_back(g);
            for (auto& ch : o.children()) (*this)(*ch);
        }
    } walk{graphics_};
    for (GameObject* root : allRoots()) walk(*root);
    return graphics_;
}

void Engine::setScreenSize(int w, int h) {
    if (canvas_.setScreenSize(w, h)) forceRedraw_ = true;
}

void Engine::takeScreenShape() {
    if (!canvas_.shapeChanged()) return;
    canvas_.relockAspect();
    forceRedraw_ = true;
}

void Engine::buildDrawList() {
    engine::buildDrawList(*this, allRoots(), {canvas_.width(), canvas_.height()}, clearColor,
                          scratch_);
}

// Builds into scratch_ and draws nothing. drawList_ still describes the picture on the output, so
// the comparison in the next step() holds.
void Engine::layoutNow() {
    buildDrawList();
}

Bitmap Engine::capture() {
    if (!services_.renderer) return {};
    // Makes the next step() draw even if its list equals the one captured here.
    forceRedraw_ = true;
    engine::buildDrawList(*this, allRoots(), {canvas_.width(), canvas_.height()}, clearColor,
                          scratch_, true);
    services_.renderer->draw(scratch_);
    std::swap(drawList_, scratch_);
    return services_.renderer->readPixels();
}

// Running tweens need every frame, hence 0. Otherwise the nearest due time on the scaled clock is
// turned into real seconds: a destroy 3 s away at timeScale 2 gives 1.5. At timeScale 0 the
// division is left out.
double Engine::secondsToNextStep() const {
    if (valueTweens_.count() > 0) return 0;
    double soonest = scheduler_->secondsToNextDue();
    for (const auto& [ref, when] : destroyQueue_)
        soonest = std::min(soonest, when < 0 ? 0.0 : when - clock_.time);
    const double scale = clock_.timeScale;
    return std::max(0.0, scale > 0 ? soonest / scale : soonest);
}

void Engine::endOfFrame() {
    // Deferred destroys that are due.
    std::vector<std::pair<Ref<GameObject>, double>> due;
    // Due entries are taken out before any hook runs, since onDestroy() may call destroy() and
    // grow the queue; such a request waits for the next end of frame.
    for (auto it = destroyQueue_.begin(); it != destroyQueue_.end();) {
        // The margin absorbs rounding in the summed clock: a destroy due at 12 goes through at
        // 11.9999995.
        if (it->second < 0 || clock_.time + 1e-6 >= it->second) {
            due.emplace_back(it->first, it->second);
            it = destroyQueue_.erase(it);
        } else {
            ++it;
        }
    }
    // Objects may already be gone (destroyed with a parent); the Ref tells.
    for (auto& [ref, when] : due)
        if (GameObject* g = ref.get()) finishDestroy(*g);
    std::erase_if(destroyQueue_, [](auto& p) { return !p.first; });

    if (scenes_->finishSwitches()) {
        structureChanged();
        forceRedraw_ = true;
    }
}

// The stages build on each other: input and starts come before updates, tweens before
// lateUpdate(), and drawing after all of these, so that the picture shows this frame's changes.
// Destroys and scene switches wait until the last routines have run. motion_ collects along the
// way whether anything moved, and becomes movedLastFrame_.
void Engine::step(double dt) {
    inFrame_ = true;
    if (services_.renderer) {
        int w = services_.renderer->outputWidth(), h = services_.renderer->outputHeight();
        // Catches a size change that no ScreenResized event announced.
        if (w != canvas_.screenWidth() || h != canvas_.screenHeight()) setScreenSize(w, h);
    }
    // With a maximumDeltaTime of 0.1, a stall of 3 s advances both game clocks by at most 0.1, and
    // a negative dt counts as 0. realtimeSinceStartup follows the platform's clock when there is
    // one, so it can run ahead of them.
    double udt = std::clamp(dt, 0.0, clock_.maximumDeltaTime);
    clock_.unscaledDeltaTime = udt;
    clock_.deltaTime = udt * clock_.timeScale;
    clock_.unscaledTime += udt;
    clock_.time += clock_.deltaTime;
    clock_.realtimeSinceStartup =
        services_.platform ? services_.platform->realTime() : clock_.unscaledTime;
    ++clock_.frameCount;
    textureCache_->setFrame(clock_.frameCount);
    // Answers that came since the last frame are heard first, on this frame's clock.
    if (services_.http) services_.http->poll();

    // Must be read before dispatchEvents() empties the queue.
    motion_ = !pending_.empty();
    scenes_->advanceAsync();
    dispatchEvents();

    // Tested right before each hook, because an earlier one in the same pass may have disabled or
    // destroyed the component.
    auto live = [](Component* c) {
        return c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy();
    };
    // The lists as they are now serve the whole frame: components added during it
    // start and update from the next frame on. First-active steps of components
    // that have not had theirs yet:
    refreshFrameLists();
    for (Component* c : toStart_)
        if (!c->started_ && live(c)) {
            // Set before the call. The component's update() can then follow in this same frame, as
            // updaters_ was filled together with toStart_.
            c->started_ = true;
            c->start();
        }
    // Those skipped here (disabled in the meantime) come back with the next rebuild.
    toStart_.clear();
    for (Component* c : updaters_)
        if (c->started_ && live(c)) c->update();
    if (scheduler_->resumeRoutines(false) > 0) motion_ = true;
    if (scheduler_->runInvokes() > 0) motion_ = true;
    // Counted before the update, which may finish the last tween: its final step is motion too.
    if (valueTweens_.count() > 0) motion_ = true;
    valueTweens_.update(clock_.deltaTime, clock_.unscaledDeltaTime);
    for (Component* c : lateUpdaters_)
        if (c->started_ && live(c)) c->lateUpdate();
    if (canvasGroupsChanged_) {
        // Cleared before the calls, so that a change made by a listener is reported in the next
        // frame.
        canvasGroupsChanged_ = false;
        for (Component* c : groupListeners_)
            if (live(c)) c->onCanvasGroupChanged();
    }

    drewLastFrame_ = false;
    if (services_.renderer && drawEveryFrame_) {
        buildDrawList();
        // An equal list is not drawn, which leaves the last picture standing. The swap below is
        // right in both cases: the new list was either just drawn or equals the one that was, and
        // the old one's storage is used again.
        if (forceRedraw_ || !(scratch_ == drawList_)) {
            // A whole new picture (a new scene, a new size) counts as motion.
            if (forceRedraw_) motion_ = true;
            services_.renderer->draw(scratch_);
            drewLastFrame_ = true;
            forceRedraw_ = false;
        }
        std::swap(drawList_, scratch_);
    }

    if (scheduler_->resumeRoutines(true) > 0) motion_ = true;
    endOfFrame();
    movedLastFrame_ = motion_;
    // Audio gets the unscaled step, so it keeps advancing while timeScale is 0.
    if (services_.audio) services_.audio->update(udt);
    if (clock_.frameCount % 300 == 0) textureCache_->collect(clock_.frameCount);
    inFrame_ = false;
}

// Parts of the path need not be direct children: "Menu/Ok" also finds Menu > Panel > Ok, and the
// first part may match at any depth. The first match in depth-first order wins; null when there is
// none.
GameObject* Engine::findObject(const std::string& path, bool includeInactive) const {
    std::vector<std::string> parts;
    size_t s = 0;
    while (true) {
        size_t k = path.find('/', s);
        parts.push_back(path.substr(s, k == std::string::npos ? std::string::npos : k - s));
        if (k == std::string::npos) break;
        s = k + 1;
    }
    std::function<GameObject*(GameObject&, size_t, bool)> search =
        [&](GameObject& o, size_t idx, bool activeOnly) -> GameObject* {
        if (o.destroyed() || (activeOnly && !o.activeSelf())) return nullptr;
        if (o.name() == parts[idx]) {
            if (idx + 1 == parts.size()) return &o;
            for (auto& ch : o.children())
                if (auto* f = search(*ch, idx + 1, activeOnly)) return f;
        }
        for (auto& ch : o.children())
            if (auto* f = search(*ch, idx, activeOnly)) return f;
        return nullptr;
    };
    // Active objects win: the first pass skips switched-off branches, and the second one, which
    // includes them, runs only if includeInactive is set.
    for (bool activeOnly : {true, false}) {
        if (!activeOnly && !includeInactive) break;
        for (GameObject* root : allRoots())
            if (auto* f = search(*root, 0, activeOnly)) return f;
    }
    return nullptr;
}

// Needs a current engine. The tween is filed under its owner, so finishDestroy() cancels it
// together with that component.
TweenId tweenValue(Component* owner, float from, float to, float seconds,
                   std::function<void(float)> onStep, std::function<void()> onEnd,
                   ValueTweenOptions options) {
    return Engine::current().valueTweens().add(owner, from, to, seconds, std::move(onStep),
                                               std::move(onEnd), options);
}
void cancelTween(TweenId id) {
    Engine::current().valueTweens().cancel(id);
}
void cancelTweens(const Component* owner) {
    Engine::current().valueTweens().cancelAll(owner);
}

}  // namespace engine
