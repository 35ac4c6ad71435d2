#pragma once
// The click sound of buttons, for the shell's widgets that sit below the
// sound manager: the sound manager offers its own click here when the
// program starts.
namespace Zarnel {

inline void (*buttonClickSound)() = nullptr;

inline void playButtonClick() {
    if (buttonClickSound) buttonClickSound();
}

}  // namespace Zarnel
