/*
 * Builds scenes by running registered builder functions and swaps them for the loaded ones. A
 * request only records a name or an AsyncLoad; advanceAsync() builds the asynchronous scene
 * without activating it, and finishSwitches() later unloads the old scenes and brings in the new.
 * Slot 0 of scenes_ is left out of every switch, which is how its objects survive.
 */
#include "engine/scene/SceneLoader.h"

#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/util/Log.h"

namespace engine {

namespace {

std::map<std::string, SceneBuilder>& registry() {
    // A function-local static is created on first use, so scenes can be registered even during
    // static initialisation.
    static std::map<std::string, SceneBuilder> r;
    return r;
}

}  // namespace

SceneLoader::SceneLoader(Engine& engine) : engine_(engine) {
    scenes_.push_back(std::make_unique<Scene>("DontDestroyOnLoad"));
}

// Defaulted here because deleting the scenes needs the complete GameObject type, which the header
// only forward-declares.
SceneLoader::~SceneLoader() = default;

void SceneLoader::registerScene(const std::string& name, SceneBuilder builder) {
    registry()[name] = std::move(builder);
}

bool SceneLoader::hasScene(const std::string& name) {
    return registry().count(name) > 0;
}

std::vector<Scene*> SceneLoader::loadedScenes() const {
    std::vector<Scene*> out;
    for (auto& s : scenes_)
        if (s->activated_) out.push_back(s.get());
    return out;
}

std::vector<GameObject*> SceneLoader::roots() const {
    std::vector<GameObject*> out;
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i]->activated_)
            for (auto& r : scenes_[i]->roots_)
                if (!r->destroyed()) out.push_back(r.get());
    for (auto& r : scenes_[0]->roots_)
        if (!r->destroyed()) out.push_back(r.get());
    return out;
}

void SceneLoader::keepAcrossLoads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent()) root = root->parent();
    Scene* from = root->scene();
    Scene* keep = scenes_[0].get();
    if (from == keep || !from) return;
    auto it = std::find_if(from->roots_.begin(), from->roots_.end(),
                           [&](auto& p) { return p.get() == root; });
    if (it == from->roots_.end()) return;
    // Held here so that the erase does not delete the root; its whole tree moves along.
    auto holder = std::move(*it);
    from->roots_.erase(it);
    root->scene_ = keep;
    keep->roots_.push_back(std::move(holder));
}

Scene& SceneLoader::sceneForNewRoot() {
    // The scene under construction comes first, so a builder's new roots do not land in the active
    // scene.
    if (building_) return *building_;
    if (!active_) {
        scenes_.push_back(std::make_unique<Scene>("Untitled"));
        active_ = scenes_.back().get();
    }
    return *active_;
}

void SceneLoader::destroyRoots(Scene& scene) {
    // A snapshot of weak references keeps the loop independent of changes to roots_ during
    // destruction; a root already gone by its turn reads as null and is skipped.
    std::vector<Ref<GameObject>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
        if (GameObject* g = r.get()) engine_.finishDestroy(*g);
}

void SceneLoader::destroyAll() {
    for (auto& sc : scenes_) destroyRoots(*sc);
    scenes_.clear();
    active_ = building_ = nullptr;
}

Scene& SceneLoader::build(const std::string& name, bool activated) {
    scenes_.push_back(std::make_unique<Scene>(name));
    Scene& sc = *scenes_.back();
    // Keeps the half-built scene out of loadedScenes() and roots() while its builder runs.
    sc.activated_ = false;
    auto it = registry().find(name);
    // Saved and put back so that a build started inside another returns to the outer scene.
    Scene* prevBuilding = building_;
    building_ = &sc;
    {
        // The block ends after activated_ and active_ are set, so both hold when defer is
        // destroyed. An unknown name logs an error and still yields an empty scene.
        LifecycleDefer defer;
        if (it != registry().end())
            it->second(sc);
        else
            log::error("Scene '" + name +
                       "' couldn't be loaded because it has not been added to the build settings");
        // Objects made by the builder wait for the scene's activation.
        if (!activated) engine_.deferred_.clear();
        building_ = prevBuilding;
        if (activated) {
            sc.activated_ = true;
            active_ = &sc;
        }
    }
    return sc;
}

void SceneLoader::activate(Scene& sc) {
    sc.activated_ = true;
    active_ = &sc;
    LifecycleDefer defer;
    // Queues the roots again, since build() cleared the deferred list for a scene that was not yet
    // activated.
    for (auto& r : sc.roots_) engine_.deferred_.emplace_back(r.get());
}

void SceneLoader::unloadAllExcept(Scene* keep) {
    for (size_t i = 1; i < scenes_.size(); ++i)
        if (scenes_[i].get() != keep) destroyRoots(*scenes_[i]);
    // Scene objects are freed only after the loop above has destroyed the roots of all of them;
    // starting at begin() + 1 spares slot 0.
    auto it = std::remove_if(scenes_.begin() + 1, scenes_.end(),
                             [&](auto& s) { return s.get() != keep; });
    scenes_.erase(it, scenes_.end());
    if (active_ != keep) active_ = keep;
}

void SceneLoader::loadAtEndOfFrame(const std::string& name) {
    // A later request in the same frame overwrites the earlier one.
    toLoad_ = name;
}

void SceneLoader::loadNow(const std::string& name) {
    unloadAllExcept(nullptr);
    build(name, true);
}

std::shared_ptr<AsyncOperation> SceneLoader::loadAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    // Replaces any pending load, whose operation then stops advancing.
    async_ = std::make_unique<AsyncLoad>();
    async_->name = name;
    async_->op = op;
    return op;
}

void SceneLoader::advanceAsync() {
    if (!async_) return;
    AsyncLoad& l = *async_;
    ++l.framesBuilt;
    if (!l.scene) {
        // Loading is spread over a few frames so that progress can be shown.
        l.op->progress = std::min(0.9f, 0.3f * float(l.framesBuilt));
        // The first call reports 0.3; the second builds the whole scene in one go and reports 0.9,
        // where it stays until the switch.
        if (l.framesBuilt >= 2) {
            l.scene = &build(l.name, false);
            l.op->progress = 0.9f;
        }
    }
}

bool SceneLoader::finishSwitches() {
    bool switched = false;
    if (async_ && async_->scene && async_->op->allowSceneActivation) {
        Scene* sc = async_->scene;
        // Scene and operation are copied out because reset() frees the AsyncLoad. Resetting before
        // the unload also preserves a new loadAsync() made by code that runs during the switch.
        auto op = async_->op;
        async_.reset();
        unloadAllExcept(sc);
        activate(*sc);
        op->progress = 1;
        op->isDone = true;
        switched = true;
    }
    if (!toLoad_.empty()) {
        std::string name = std::move(toLoad_);
        // A moved-from string has no guaranteed content, hence the clear. Doing it before
        // loadNow() keeps a request made by the builder for the next call. If both kinds of switch
        // are due, this one comes last and replaces the scene just activated.
        toLoad_.clear();
        loadNow(name);
        switched = true;
    }
    return switched;
}

}  // namespace engine
