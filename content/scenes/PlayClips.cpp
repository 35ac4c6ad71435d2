/*
 * Defines the play scene's motions as data: keyframes of time in seconds and value, grouped into
 * tracks for one property each and into named clips. The add functions register these clips on the
 * Animation they are given, and other code then plays them by name, so a renamed clip must be
 * renamed there too. Clips marked ambient run while the board waits for the player. Scale values
 * are relative to the object's own size, which is why most motions end at 1.
 */
#include "content/scenes/PlayClips.h"

#include <string>
#include <utility>
#include <vector>

namespace Zarnel::scenes {

namespace {

using engine::AnimClip;
using engine::AnimProp;
using engine::AnimTrack;
using engine::Ease;
using engine::Keyframe;

// Keys are given in order of time. The target names the child to be moved, as the slot and hand
// clips do.
AnimTrack track(AnimProp prop, std::vector<Keyframe> keys, Ease ease = Ease::OutQuad,
                std::string target = "") {
    AnimTrack t;
    t.target = std::move(target);
    t.prop = prop;
    t.keys = std::move(keys);
    t.ease = ease;
    return t;
}

// Plays once unless loop is set; the ambient mark is added separately by wrapping the result in
// ambient().
AnimClip clip(const char* name, std::vector<AnimTrack> tracks, bool loop = false) {
    AnimClip c;
    c.name = name;
    c.loop = loop;
    c.tracks = std::move(tracks);
    return c;
}

// Motion while the board waits for the player: the page may draw it at a lower rate.
AnimClip ambient(AnimClip c) {
    c.ambient = true;
    return c;
}

}  // namespace

// smallScale must not be zero, since the undo of growth divides by it.
void addGemClips(engine::Animation& anim, float smallScale) {
    const float fromSmall = 1.0f / smallScale;
    // Creation: a full-size gem pops in with a small overshoot; a small one the same, quicker.
    anim.addClip(
        clip("GEMappearToBig", {track(AnimProp::Scale, {{0, 0}, {0.22f, 1.12f}, {0.35f, 1}}),
                                track(AnimProp::Alpha, {{0, 0}, {0.15f, 1}})}));
    // Swells further than the full-size version (1.25 against 1.12) and settles at 0.3 s instead
    // of 0.35 s.
    anim.addClip(clip("GEMappear", {track(AnimProp::Scale, {{0, 0}, {0.18f, 1.25f}, {0.3f, 1}}),
                                    track(AnimProp::Alpha, {{0, 0}, {0.12f, 1}})}));
    // Growth: the body is already full-size, the clip starts it at the small size.
    anim.addClip(clip("GEMsmallToBig",
                      {track(AnimProp::Scale, {{0, smallScale}, {0.25f, 1.14f}, {0.4f, 1}})}));
    // Picked: a soft bounce that repeats until the pick ends.
    anim.addClip(
        ambient(clip("GEMmove",
                     {track(AnimProp::OffsetY, {{0, 0}, {0.24f, 18}, {0.48f, 0}, {0.6f, 0}}),
                      track(AnimProp::ScaleY, {{0, 1}, {0.24f, 1.05f}, {0.48f, 0.92f}, {0.6f, 1}}),
                      track(AnimProp::ScaleX, {{0, 1}, {0.24f, 0.97f}, {0.48f, 1.07f}, {0.6f, 1}})},
                     true)));
    // Idle: a little wobble now and then.
    anim.addClip(ambient(
        clip("GEMidle", {track(AnimProp::Rotation, {{0, 0}, {0.12f, 9}, {0.3f, -7}, {0.45f, 0}}),
                         track(AnimProp::Scale, {{0, 1}, {0.15f, 1.06f}, {0.45f, 1}})})));
    // Travel: stretched along the way while running ...
    anim.addClip(
        clip("GEMmoveHor", {track(AnimProp::ScaleX, {{0, 1}, {0.1f, 1.2f}, {0.2f, 1.18f}}),
                            track(AnimProp::ScaleY, {{0, 1}, {0.1f, 0.85f}, {0.2f, 0.86f}})}));
    // The horizontal stretch with its axes swapped. It ends at 1.18 by 0.86, not at rest, so the
    // landing clip has to follow to bring the gem back to its shape.
    anim.addClip(
        clip("GEMmoveVer", {track(AnimProp::ScaleY, {{0, 1}, {0.1f, 1.2f}, {0.2f, 1.18f}}),
                            track(AnimProp::ScaleX, {{0, 1}, {0.1f, 0.85f}, {0.2f, 0.86f}})}));
    // ... and squashed on landing at the end of the last cell.
    anim.addClip(
        clip("GEMmoveHorEnd",
             {track(AnimProp::ScaleX,
                    {{0, 1.1f}, {0.22f, 1.12f}, {0.34f, 0.84f}, {0.43f, 1.05f}, {0.5f, 1}}),
              track(AnimProp::ScaleY,
                    {{0, 0.9f}, {0.22f, 0.9f}, {0.34f, 1.14f}, {0.43f, 0.97f}, {0.5f, 1}})}));
    // Stays stretched until 0.22 s, is flattened to 0.82 high and 1.15 wide at 0.34 s, rebounds
    // slightly, and rests at exactly 1 on both axes so that no distortion remains.
    anim.addClip(
        clip("GEMmoveVerEnd",
             {track(AnimProp::ScaleY,
                    {{0, 1.1f}, {0.22f, 1.12f}, {0.34f, 0.82f}, {0.43f, 1.05f}, {0.5f, 1}}),
              track(AnimProp::ScaleX,
                    {{0, 0.9f}, {0.22f, 0.9f}, {0.34f, 1.15f}, {0.43f, 0.97f}, {0.5f, 1}})}));
    // Returns to 1 by itself, so the gem does not stay enlarged while the pointer rests on it.
    anim.addClip(
        clip("GEMOnMouseEnter", {track(AnimProp::Scale, {{0, 1}, {0.12f, 1.1f}, {0.25f, 1}})}));
    // Removal: a quick swell, then it shrinks away and fades.
    anim.addClip(clip("GEMdisappear", {track(AnimProp::Scale, {{0, 1}, {0.1f, 1.3f}, {0.3f, 0}}),
                                       track(AnimProp::Alpha, {{0, 1}, {0.12f, 1}, {0.3f, 0}})}));
    // Undo: the forward motions backwards.
    anim.addClip(clip("GEMUndoAppear", {track(AnimProp::Scale, {{0, 1}, {0.12f, 1.25f}, {0.3f, 0}}),
                                        track(AnimProp::Alpha, {{0, 1}, {0.18f, 1}, {0.3f, 0}})}));
    // GEMdisappear mirrored in its 0.3 s: the swell to 1.3 at 0.1 s moves to 0.3 - 0.1 = 0.2 s,
    // and the full alpha at 0.12 s to 0.18 s. A change to one clip needs the matching change in
    // the other.
    anim.addClip(
        clip("GEMUndoFromDisAppear", {track(AnimProp::Scale, {{0, 0}, {0.2f, 1.3f}, {0.3f, 1}}),
                                      track(AnimProp::Alpha, {{0, 0}, {0.18f, 1}})}));
    // Here the body already has its small size, so the clip starts at the inverse to show it
    // full-size. With smallScale 0.5 the values 2, 1.8, 0.86 and 1 give 1, 0.9, 0.43 and 0.5 of a
    // full gem: it shrinks slightly past the small size and settles there.
    anim.addClip(
        clip("GEMUndoSmallToBig",
             {track(AnimProp::Scale,
                    {{0, fromSmall}, {0.15f, fromSmall * 0.9f}, {0.3f, 0.86f}, {0.4f, 1}})}));
}

// The clips sit on the cell but move only the named child, so the cell's hit area keeps its size
// during a press. The name must not be null and must match the child's, "Face" in makeSlot.
void addSlotClips(engine::Animation& anim, const char* face) {
    anim.addClip(clip("SLOTOnClick",
                      {track(AnimProp::Scale, {{0, 1}, {0.08f, 0.88f}, {0.22f, 1.04f}, {0.3f, 1}},
                             Ease::OutQuad, face)}));
    anim.addClip(
        clip("SLOTOnMouseEnter",
             {track(AnimProp::Scale, {{0, 1}, {0.12f, 1.05f}, {0.3f, 1}}, Ease::OutQuad, face)}));
}

void addGlowClips(engine::Animation& anim) {
    anim.addClip(
        clip("GLOWAppear", {track(AnimProp::Scale, {{0, 0.5f}, {0.22f, 1.08f}, {0.32f, 1}}),
                            track(AnimProp::Alpha, {{0, 0}, {0.2f, 1}})}));
    // The alpha reaches 0 at 0.22 s, shortly before the shrinking ends at 0.25 s, so the glow is
    // gone before it stops moving.
    anim.addClip(clip("GLOWDisAppear", {track(AnimProp::Scale, {{0, 1}, {0.25f, 0.6f}}),
                                        track(AnimProp::Alpha, {{0, 1}, {0.22f, 0}})}));
}

void addHandClips(engine::Animation& anim, const char* picture) {
    // Presses down by 0.18 s, holds until 0.3 s and is back up at 0.5 s. The equal keys at 0.5 and
    // 0.9 s make the pause before the next tap.
    anim.addClip(
        clip("hand_tap",
             {track(AnimProp::OffsetY, {{0, 0}, {0.18f, -22}, {0.3f, -22}, {0.5f, 0}, {0.9f, 0}},
                    Ease::OutQuad, picture),
              track(AnimProp::Scale, {{0, 1}, {0.18f, 0.88f}, {0.3f, 0.88f}, {0.5f, 1}, {0.9f, 1}},
                    Ease::OutQuad, picture)},
             true));
    // First and last keys are equal on both tracks, so the loop repeats without a jump.
    anim.addClip(
        clip("hand_idle",
             {track(AnimProp::OffsetY, {{0, 0}, {0.4f, 10}, {0.8f, 0}}, Ease::Linear, picture),
              track(AnimProp::Rotation, {{0, 0}, {0.4f, -6}, {0.8f, 0}}, Ease::Linear, picture)},
             true));
}

// Belongs on a child of the glow with an Animation of its own, as the play scene builds it, so
// that the breathing and the appear or disappear clips can run together without driving the same
// object's scale and alpha.
void addGlowPulse(engine::Animation& anim) {
    anim.addClip(
        ambient(clip("GLOWPulse",
                     {track(AnimProp::Scale, {{0, 1}, {0.7f, 1.09f}, {1.4f, 1}}, Ease::Linear),
                      track(AnimProp::Alpha, {{0, 1}, {0.7f, 0.7f}, {1.4f, 1}}, Ease::Linear)},
                     true)));
    // Must be the exact name of the clip added above.
    anim.playAutomatically = "GLOWPulse";
}

}  // namespace Zarnel::scenes
