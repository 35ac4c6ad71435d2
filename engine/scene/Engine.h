#pragma once
// The runtime: services chosen by the app, the clock, scenes, input, routines,
// delayed calls, value tweens and drawing. One Engine exists at a time and is
// reachable as Engine::current() (scene components need it from anywhere,
// the way the game's static lookups expect).
// A frame is one call of step(dt): input dispatch, starts, updates, routines,
// delayed calls, late updates, drawing, end-of-frame routines, then the
// deferred destroys and scene switches.
// The step does only what changed: the components to start and update are kept
// in lists, rebuilt only after a change of the tree (activation, enabling,
// adding, destroying, parents, sibling order, scenes), and hold only components
// whose class overrides the hook; the pointer targets are kept the same way.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/gfx/ImageEncoder.h"
#include "engine/gfx/Renderer.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Accessibility.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Events.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Resources.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Canvas.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class EventSystem;
class Graphic;
class SceneLoader;
class Scheduler;
class TextureCache;

struct EngineServices {
    Renderer* renderer = nullptr;         // may be null: nothing is drawn
    FontRasterizer* fonts = nullptr;      // may be null: texts draw nothing
    AudioDevice* audio = nullptr;         // may be null: silent
    PrefStore* prefs = nullptr;           // required
    Platform* platform = nullptr;         // required
    AnalyticsSink* analytics = nullptr;   // may be null: events go nowhere
    ImageEncoder* images = nullptr;       // may be null: captures write nothing
    ResourceLoader* resources = nullptr;  // may be null: no resource can be read
    HttpClient* http = nullptr;           // may be null: no network; polled at each frame's start
    Accessibility* accessibility = nullptr;  // may be null: nothing is announced or mirrored
};

class Engine {
public:
    // The canvas takes the app's shape (see CanvasConfig); the default constrains nothing.
    explicit Engine(EngineServices services, CanvasConfig canvas = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists();

    Renderer* renderer() const { return services_.renderer; }
    FontRasterizer* fonts() const { return services_.fonts; }
    AudioDevice* audio() const { return services_.audio; }
    AnalyticsSink* analytics() const { return services_.analytics; }
    ImageEncoder* images() const { return services_.images; }
    ResourceLoader* resources() const { return services_.resources; }
    HttpClient* http() const { return services_.http; }
    Accessibility* accessibility() const { return services_.accessibility; }
    PrefStore& prefs() const { return *services_.prefs; }
    Platform& platform() const { return *services_.platform; }
    Clock& clock() { return clock_; }
    Scheduler& scheduler() { return *scheduler_; }
    EventSystem& eventSystem() { return *events_; }
    TextureCache& textures() { return *textureCache_; }
    ValueTweenRunner& valueTweens() { return valueTweens_; }

    // Scenes. Builders are registered by name once, at start-up.
    static void registerScene(const std::string& name, SceneBuilder builder);
    static bool hasScene(const std::string& name);
    // Replaces every loaded scene at the end of this frame (objects kept across loads stay).
    void loadScene(const std::string& name);
    // Replaces every loaded scene now; for the app's start, outside a frame.
    void loadSceneNow(const std::string& name);
    // Builds the scene over the next frames; see AsyncOperation.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name);
    Scene* activeScene() const;
    std::vector<Scene*> loadedScenes() const;
    void dontDestroyOnLoad(GameObject& root);

    // Objects. New roots go into the scene being built, else the active scene.
    GameObject& createObject(const std::string& name, GameObject* parent = nullptr);
    void destroy(GameObject& object, float delaySeconds = 0);
    // Active objects anywhere in the loaded scenes.
    template <class T>
    std::vector<T*> findObjectsOfType() const {
        std::vector<T*> out;
        for (auto* root : allRoots()) root->getComponentsInChildren<T>(out, false);
        return out;
    }
    // "A/B" means an object named B somewhere below an object named A; plain names search
    // everywhere. Active objects are preferred; inactive ones are found when includeInactive.
    GameObject* findObject(const std::string& path, bool includeInactive = true) const;
    std::vector<GameObject*> allRoots() const;

    // Input: queued now, dispatched at the start of the next frame.
    void pushEvent(InputEvent event);
    // A key goes to the component with the keyboard focus first, then to the
    // handlers in the order they were added until one returns true (it used
    // the key: nobody after it hears it), then to every listener.
    using KeyListener = std::function<void(const KeyDown&)>;
    int addKeyListener(KeyListener listener);
    void removeKeyListener(int id);
    using KeyHandler = std::function<bool(const KeyDown&)>;
    int addKeyHandler(KeyHandler handler);
    void removeKeyHandler(int id);

    // One frame, dt real seconds since the previous one.
    void step(double dt);

    // Canvas geometry for the current output.
    float canvasWidth() const { return canvas_.width(); }
    float canvasHeight() const { return canvas_.height(); }
    float canvasScale() const { return canvas_.scale(); }  // output pixels per canvas unit
    RectF viewport() const { return canvas_.viewport(); }  // the canvas area in output pixels
    Vec2 screenToCanvas(Vec2 screen) const { return canvas_.screenToCanvas(screen); }
    Vec2 canvasToScreen(Vec2 canvas) const { return canvas_.canvasToScreen(canvas); }
    int screenWidth() const { return canvas_.screenWidth(); }
    int screenHeight() const { return canvas_.screenHeight(); }
    void setScreenSize(int w, int h);
    // Keeps the canvas at its current aspect from now on: later sizes letterbox it
    // instead of reshaping it (the game lays its board out once, as on a phone).
    void lockAspect() { canvas_.lockAspect(); }
    // A locked canvas whose output took another shape (a phone turned, a window resized) is
    // letterboxed until whoever lays the scene out takes the new shape, at a scene's build.
    bool screenShapeChanged() const { return canvas_.shapeChanged(); }
    void takeScreenShape();

    // Drawing: the last list drawn, and whether the last frame was drawn (frames whose
    // list is unchanged are skipped).
    const DrawList& lastDrawList() const { return drawList_; }
    bool drewLastFrame() const { return drewLastFrame_; }
    // Pace, for a frame driver that may call frames less often than the display refreshes:
    // whether the last frame moved something the player follows (input, a travel, a tween, a
    // clip, a timed step) rather than only ambient clips (AnimClip::ambient: an idle wobble, a
    // pulse), and the seconds until the next timed step is due (a wait, a delayed call, a
    // deferred destroy; 0 while something runs frame by frame, infinity when nothing waits).
    bool movedLastFrame() const { return movedLastFrame_; }
    double secondsToNextStep() const;
    // Called by what moves during a frame (a clip that is not ambient, a tween).
    void noteMotion() { motion_ = true; }
    void forceRedraw() { forceRedraw_ = true; }
    // Draws the current scene now (for captures) and returns its pixels; objects for the screen
    // only are left out.
    Bitmap capture();
    // Whether each frame draws (the default when there is a renderer). Off, frames build no
    // draw list and the renderer is used by capture() alone (whose list lastDrawList() then
    // keeps); drewLastFrame() stays false.
    void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }
    // Lays the current scene out as a frame would draw it (where each text's glyphs go), without
    // drawing anything: for tools that ask where things are while frames are not drawn.
    void layoutNow();
    bool drawsEveryFrame() const { return drawEveryFrame_; }
    // Background colour behind everything.
    Color clearColor{0.02f, 0.03f, 0.08f, 1};

    // While deferred (see LifecycleDefer), new objects and components wait for
    // their awake/onEnable until the outermost defer ends, so that builders can
    // wire fields first.
    void beginDefer();
    void endDefer();

    // Lifecycle plumbing used by GameObject and Component.
    void objectActivated(GameObject& object);
    void objectDeactivated(GameObject& object);
    void componentAdded(Component& component);
    void componentEnabledChanged(Component& component);
    // Something changed that the per-frame lists depend on; they are rebuilt before next use.
    void structureChanged() { ++structureVersion_; }
    // A group's interactable state or an object's parent changed: the components that
    // listen hear onCanvasGroupChanged after this frame's late updates.
    void canvasGroupsChanged() { canvasGroupsChanged_ = true; }
    // Graphics of active objects in drawing order, for hit-testing (flags are the caller's
    // to check: raycastTarget and blocking groups may change without notice).
    const std::vector<Graphic*>& graphicsInOrder();

private:
    friend class SceneLoader;
    void runLifecycleActivate(GameObject& object);
    void refreshFrameLists();
    void dispatchEvents();
    void buildDrawList();
    void endOfFrame();
    void finishDestroy(GameObject& object);

    int deferDepth_ = 0;
    std::vector<Ref<GameObject>> deferred_;
    EngineServices services_;
    Clock clock_;
    Canvas canvas_;
    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<TextureCache> textureCache_;
    ValueTweenRunner valueTweens_;
    std::unique_ptr<SceneLoader> scenes_;
    std::deque<InputEvent> pending_;
    std::map<int, KeyListener> keyListeners_;
    std::map<int, KeyHandler> keyHandlers_;
    int nextListenerId_ = 1;
    std::vector<std::pair<Ref<GameObject>, double>> destroyQueue_;  // object, time when due
    // The per-frame lists (see the class comment), valid while their version is current.
    uint64_t structureVersion_ = 1;
    uint64_t listsVersion_ = 0;
    uint64_t graphicsVersion_ = 0;
    std::vector<Component*> toStart_;
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> groupListeners_;
    std::vector<Graphic*> graphics_;
    bool canvasGroupsChanged_ = false;
    bool drawEveryFrame_ = true;
    DrawList drawList_;
    DrawList scratch_;
    bool drewLastFrame_ = false;
    bool motion_ = false;
    bool movedLastFrame_ = false;
    bool forceRedraw_ = true;
    bool inFrame_ = false;
};

class LifecycleDefer {
public:
    LifecycleDefer() { Engine::current().beginDefer(); }
    ~LifecycleDefer() { Engine::current().endDefer(); }
    LifecycleDefer(const LifecycleDefer&) = delete;
    LifecycleDefer& operator=(const LifecycleDefer&) = delete;
};

// Short ways to the services of the current engine.
inline PrefStore& prefs() {
    return Engine::current().prefs();
}
inline Clock& gameTime() {
    return Engine::current().clock();
}
inline Platform& platform() {
    return Engine::current().platform();
}

}  // namespace engine
