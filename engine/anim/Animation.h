#pragma once
// Named clips: short sets of keyframe tracks that move an object's (or a
// named child's) animation layer: scale, alpha, rotation, offset, size.
// play(name) starts a clip from its beginning and stops the one before it
// (whose animated values go back to rest); a clip that is not looping stops
// at its end and keeps its last values.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/ValueTween.h"

namespace engine {

enum class AnimProp { Scale, ScaleX, ScaleY, Alpha, Rotation, OffsetX, OffsetY, Width, Height };

struct Keyframe {
    float time;
    float value;
};

struct AnimTrack {
    std::string target;  // child path below the player's object, "" for the object itself
    AnimProp prop = AnimProp::Scale;
    std::vector<Keyframe> keys;  // by time
    Ease ease = Ease::Linear;    // between consecutive keys; OutQuad gives a soft landing
};

struct AnimClip {
    std::string name;
    float length = 0;  // 0: the last key's time
    bool loop = false;
    std::vector<AnimTrack> tracks;
    // Motion that plays while the screen waits for the player (an idle wobble, a picked
    // thing's pulse): a frame driver may draw it at a lower rate (Engine::movedLastFrame).
    bool ambient = false;
};

class Animation : public Component {
public:
    const char* typeName() const override { return "Animation"; }

    void addClip(AnimClip clip);
    bool hasClip(const std::string& name) const;
    // False when there is no clip of that name.
    bool play(const std::string& name);
    // Starts the clip; kept for callers that blend clips (the switch is immediate).
    bool crossFade(const std::string& name, float fadeSeconds = 0.1f);
    bool isPlaying(const std::string& name) const;
    bool isPlaying() const;
    void stop();
    const std::string& current() const { return current_; }
    // A clip played when the component first becomes active.
    std::string playAutomatically;

    void start() override;
    void update() override;

private:
    const AnimClip* find(const std::string& name) const;
    void applyAt(const AnimClip& clip, float t);
    void rest(const AnimClip& clip);
    std::vector<AnimClip> clips_;
    std::string current_;
    float time_ = 0;
    bool playing_ = false;
};

}  // namespace engine
