/*
 * Plays keyframe clips on a game object and its named children by writing sampled values into
 * their RectTransforms. A clip is chosen by name in play(), moved on by the frame's time in
 * update() and written out track by track in applyAt(). Between frames only the clip's name, its
 * time and a playing flag are kept, and the clip is looked up again by name on each update.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/scene/Engine.h"

namespace engine {

// A set length wins even when keys lie beyond it. Otherwise tracks ending at 0.2 and 0.5 give 0.5,
// which relies on keys sorted by time. With no keys the result is 0, and update() then ends even a
// looping clip at once.
static float clipLength(const AnimClip& c) {
    if (c.length > 0) return c.length;
    float l = 0;
    for (auto& t : c.tracks)
        if (!t.keys.empty()) l = std::max(l, t.keys.back().time);
    return l;
}

void Animation::addClip(AnimClip clip) {
    for (auto& c : clips_)
        if (c.name == clip.name) {
            // If this clip is playing, it goes on from the same time_ with the new tracks.
            c = std::move(clip);
            return;
        }
    clips_.push_back(std::move(clip));
}

const AnimClip* Animation::find(const std::string& name) const {
    for (auto& c : clips_)
        if (c.name == name) return &c;
    return nullptr;
}

bool Animation::hasClip(const std::string& name) const {
    return find(name) != nullptr;
}

bool Animation::play(const std::string& name) {
    const AnimClip* c = find(name);
    if (!c) return false;
    // Must come before applyAt() below, or it would wipe the new clip's first values where both
    // move the same property. A finished or stopped clip is put back too, as current_ still names
    // it.
    if (const AnimClip* old = find(current_); old && old != c) rest(*old);
    current_ = name;
    time_ = 0;
    playing_ = true;
    applyAt(*c, 0);
    return true;
}

bool Animation::crossFade(const std::string& name, float) {
    return play(name);
}

bool Animation::isPlaying(const std::string& name) const {
    return playing_ && current_ == name;
}
bool Animation::isPlaying() const {
    return playing_;
}

void Animation::stop() {
    playing_ = false;
}

void Animation::start() {
    if (!playAutomatically.empty() && !playing_) play(playAutomatically);
}

void Animation::update() {
    if (!playing_) return;
    const AnimClip* c = find(current_);
    if (!c) {
        playing_ = false;
        return;
    }
    if (!c->ambient) Engine::current().noteMotion();
    time_ += float(Engine::current().clock().deltaTime);
    float len = clipLength(*c);
    // Subtracting keeps the overshoot: with a length of 0.5, a time of 1.2 becomes 0.2.
    if (c->loop && len > 0) {
        while (time_ > len) time_ -= len;
    } else if (time_ >= len) {
        // The applyAt() below still runs on this last frame, so the end values are written
        // exactly.
        time_ = len;
        playing_ = false;
    }
    applyAt(*c, time_);
}

static float sampleTrack(const AnimTrack& t, float time) {
    if (t.keys.empty()) return 0;
    if (time <= t.keys.front().time) return t.keys.front().value;
    for (size_t i = 1; i < t.keys.size(); ++i) {
        const Keyframe& a = t.keys[i - 1];
        const Keyframe& b = t.keys[i];
        // Two keys at one time make a step: the earlier value holds at that time, the later one
        // just after.
        if (time <= b.time) {
            float span = b.time - a.time;
            float u = span > 0 ? (time - a.time) / span : 1;
            return a.value + (b.value - a.value) * applyEase(t.ease, u);
        }
    }
    return t.keys.back().value;
}

static void write(RectTransform& rt, AnimProp p, float v) {
    switch (p) {
        case AnimProp::Scale:
            rt.animScale = {v, v};
            break;
        case AnimProp::ScaleX:
            rt.animScale.x = v;
            break;
        case AnimProp::ScaleY:
            rt.animScale.y = v;
            break;
        case AnimProp::Alpha:
            rt.animAlpha = v;
            break;
        case AnimProp::Rotation:
            rt.animRotation = v;
            break;
        case AnimProp::OffsetX:
            rt.animOffset.x = v;
            break;
        case AnimProp::OffsetY:
            rt.animOffset.y = v;
            break;
        case AnimProp::Width:
            rt.sizeDelta.x = v;
            break;
        case AnimProp::Height:
            rt.sizeDelta.y = v;
            break;
    }
}

void Animation::applyAt(const AnimClip& clip, float t) {
    for (auto& tr : clip.tracks) {
        GameObject* target = tr.target.empty() ? &gameObject() : gameObject().find(tr.target);
        if (target) write(target->transform(), tr.prop, sampleTrack(tr, t));
    }
}

// Touches only the properties this clip has tracks for: scale and alpha go to 1, rotation and
// offset to 0.
void Animation::rest(const AnimClip& clip) {
    for (auto& tr : clip.tracks) {
        GameObject* target = tr.target.empty() ? &gameObject() : gameObject().find(tr.target);
        if (!target) continue;
        RectTransform& rt = target->transform();
        switch (tr.prop) {
            case AnimProp::Scale:
                rt.animScale = {1, 1};
                break;
            case AnimProp::ScaleX:
                rt.animScale.x = 1;
                break;
            case AnimProp::ScaleY:
                rt.animScale.y = 1;
                break;
            case AnimProp::Alpha:
                rt.animAlpha = 1;
                break;
            case AnimProp::Rotation:
                rt.animRotation = 0;
                break;
            case AnimProp::OffsetX:
                rt.animOffset.x = 0;
                break;
            case AnimProp::OffsetY:
                rt.animOffset.y = 0;
                break;
            case AnimProp::Width:
            case AnimProp::Height:
                break;  // sizes have no rest value of their own
        }
    }
}

}  // namespace engine
