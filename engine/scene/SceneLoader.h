#pragma once
// The scenes of an engine: the builders registered by name, the scene whose
// objects survive every load, the loaded scenes and the active one, and the
// switches between them. A switch replaces every loaded scene, either now (at
// the app's start), at the end of the current frame, or after a build spread
// over a few frames whose activation the caller may hold back.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace engine {

class Engine;
class GameObject;

class SceneLoader {
public:
    explicit SceneLoader(Engine& engine);
    ~SceneLoader();
    SceneLoader(const SceneLoader&) = delete;
    SceneLoader& operator=(const SceneLoader&) = delete;

    // Builders are registered once, at start-up, for every engine of the process.
    static void registerScene(const std::string& name, SceneBuilder builder);
    static bool hasScene(const std::string& name);

    // Switches: at the end of this frame, now, or built over the next frames.
    void loadAtEndOfFrame(const std::string& name);
    void loadNow(const std::string& name);
    std::shared_ptr<AsyncOperation> loadAsync(const std::string& name);
    // Per-frame steps: an asynchronous build goes on at the start of a frame; the
    // switches that are due happen at its end. Returns whether the scene changed.
    void advanceAsync();
    bool finishSwitches();

    Scene* activeScene() const { return active_; }
    std::vector<Scene*> loadedScenes() const;
    // Roots of the loaded scenes in drawing order: the scenes' first, then the
    // objects kept across loads (drawn on top).
    std::vector<GameObject*> roots() const;
    // Moves the root of `object` into the scene that survives loads.
    void keepAcrossLoads(GameObject& object);
    // The scene a new root object goes into: the one being built, else the
    // active one (made when there is none).
    Scene& sceneForNewRoot();
    // Destroys every object of every scene, running their destroy steps.
    void destroyAll();

private:
    Scene& build(const std::string& name, bool activated);
    void activate(Scene& scene);
    void unloadAllExcept(Scene* keep);
    void destroyRoots(Scene& scene);

    Engine& engine_;
    std::vector<std::unique_ptr<Scene>> scenes_;  // [0] survives loads
    Scene* active_ = nullptr;
    Scene* building_ = nullptr;
    std::string toLoad_;
    struct AsyncLoad {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
        Scene* scene = nullptr;
        int framesBuilt = 0;
    };
    std::unique_ptr<AsyncLoad> async_;
};

}  // namespace engine
