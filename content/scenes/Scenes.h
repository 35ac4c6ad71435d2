#pragma once
// What the app needs of the scene content: one call that registers every scene's builder with the
// engine.
namespace Zarnel {

void registerScenes();

}  // namespace Zarnel
