#pragma once
// A loaded scene: a name and its root objects. Scene content is a builder
// function registered by name; loading runs it to create the objects.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // True once the scene's objects may run (an async load holds this back).
    bool activated() const { return activated_; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneLoader;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    bool activated_ = true;
};

using SceneBuilder = std::function<void(Scene&)>;

// Progress of an asynchronous scene load. progress stops at 0.9 while
// allowSceneActivation is false; the switch happens at a frame's end.
struct AsyncOperation {
    float progress = 0;
    bool allowSceneActivation = true;
    bool isDone = false;
};

}  // namespace engine
