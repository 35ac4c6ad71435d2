#pragma once
// What the board's views need from the game that shows them: where a
// completed press goes, the colour of each gem type, the travel times, and
// the undo that a finished bonus star adds. The play scene is the host while
// it exists; the slot empties when it goes.
#include "engine/gfx/Color.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class GemControl;
class SlotControl;

class BoardViewHost : public CurrentSlot<BoardViewHost> {
public:
    struct TravelTimes {
        float oneTile = 0.1f;  // seconds per cell, all but the last
        float end = 0.5f;      // seconds for the last cell
    };

    virtual void onClickGem(GemControl* gemControl) = 0;
    virtual void onClickSlot(SlotControl* slotControl) = 0;
    virtual void PlusUndo() = 0;
    // The tint of gem type 1..8; `has` false for any other type.
    virtual engine::Color colorOfType(int type, bool& has) const = 0;
    virtual TravelTimes travelTimes() const = 0;

protected:
    ~BoardViewHost() = default;
};

}  // namespace Zarnel
