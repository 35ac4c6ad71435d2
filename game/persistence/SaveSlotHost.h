#pragma once
// What the save and load slots need from the menu layer that holds their
// panels: the question before a used slot is overwritten or loaded, the way
// back to the board after a load, and the report of every save and load. The
// menu controller is the host while it exists; the slot empties when it goes.
#include <string>

#include "game/shell/CallbackBooleanParam.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class SaveSlotHost : public CurrentSlot<SaveSlotHost> {
public:
    // Asks `question` (what overwriting or loading the slot will do) with Yes and No; `answer`
    // gets the player's choice.
    virtual void askAboutSlot(const std::string& question, CallbackBooleanParam answer) = 0;
    // After the running game went into slot `slot` (1 for the first).
    virtual void slotSaved(int slot) = 0;
    // After the game of slot `slot` was loaded: the menu layer closes.
    virtual void slotLoaded(int slot) = 0;

protected:
    ~SaveSlotHost() = default;
};

}  // namespace Zarnel
