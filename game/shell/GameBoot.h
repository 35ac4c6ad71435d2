#pragma once
// What the app needs to know of the game: the scenes to register and the one to start with.
#include <string>

namespace Zarnel {

// Registers every scene of the game with the engine (scene content lives in assets/scenes).
void registerScenes();
// The scene the app starts in.
inline const char* const kFirstScene = "IntroScene";
inline const char* const kPlayScene = "PlayScene";

}  // namespace Zarnel
