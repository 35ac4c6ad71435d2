#pragma once
// The named clips of the play scene's gems, cells and glow. Every clip is a
// short eased motion (0.2 to 0.5 seconds) on the animation layer of the
// object that plays it; the undo clips run the forward motions backwards.
#include "engine/anim/Animation.h"

namespace Zarnel::scenes {

// "GEMappearToBig", "GEMappear", "GEMsmallToBig", "GEMmove", "GEMidle",
// "GEMmoveHor", "GEMmoveVer", "GEMmoveHorEnd", "GEMmoveVerEnd",
// "GEMOnMouseEnter", "GEMdisappear", "GEMUndoAppear", "GEMUndoFromDisAppear",
// "GEMUndoSmallToBig". `smallScale` is the scale of a small gem's body.
void addGemClips(engine::Animation& anim, float smallScale);
// "SLOTOnClick", "SLOTOnMouseEnter", moving the child `face`.
void addSlotClips(engine::Animation& anim, const char* face);
// "GLOWAppear", "GLOWDisAppear".
void addGlowClips(engine::Animation& anim);
// The tutorial hand's "hand_tap" (pressing down and up, repeating) and
// "hand_idle" (a gentle float, repeating), moving the child `picture`.
void addHandClips(engine::Animation& anim, const char* picture);
// The glow's slow breathing while a gem is picked (looping, played automatically).
void addGlowPulse(engine::Animation& anim);

}  // namespace Zarnel::scenes
