#pragma once
// The symbol drawn into a gem picture for players who tell colours apart
// badly: each colour type has its own shape, shown while the colour-blind
// symbols are on and hidden while they are off, following every change of
// the setting. The board's gems change type when they are set up; the
// pictures of the menus keep theirs.
#include <array>

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace Zarnel {

class GemSymbolView : public engine::Component {
public:
    const char* typeName() const override { return "GemSymbolView"; }

    // The symbol's picture (a child of the gem's body) and the symbol of each
    // colour type 1..8 (index 0 is not used).
    engine::Image* image = nullptr;
    std::array<engine::SpritePtr, 9> symbols;

    // Shows the symbol of this type; a type outside 1..8 keeps the current one.
    void setType(int type);
    void refresh();

    void onEnable() override;
    void onDisable() override;
    void onDestroy() override { onDisable(); }

private:
    int listener_ = 0;
};

}  // namespace Zarnel
