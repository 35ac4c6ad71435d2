#pragma once
// The dialog that tells the player a mode was unlocked by reaching 1000
// points in the mode before it: a message with OK and no callback.
namespace Zarnel {

// curGameMode is the mode just played; the next one is unlocked.
void showUnlockDialog(int curGameMode);

}  // namespace Zarnel
