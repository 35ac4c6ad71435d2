#pragma once
// The names of the game's two scenes: the intro the app starts in, and the play scene it loads.
namespace Zarnel {

inline const char* const kFirstScene = "IntroScene";
inline const char* const kPlayScene = "PlayScene";

}  // namespace Zarnel
